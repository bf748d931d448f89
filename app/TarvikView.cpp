/*
 * Connects window events to the world and the play session. Pointer handlers pass client
 * coordinates to the world, key handlers go through the session's Keyboard, and the timer calls
 * Tick. Each gets back a Redraw that CarryOut performs, and most then refresh the state text told
 * to screen readers. OnCreate makes the world, so handlers that may run earlier check StateTold
 * first.
 */
#include "app/TarvikView.h"

#include "app/Accessibility.h"
#include "app/framework/Application.h"
#include "res/Resource.h"
#include "world/Translate.h"

#include <ctime>

namespace tarvik {

namespace {

// The keys of keyboard play; Tab and Shift+Tab come through OnTabKey. Ctrl, Alt and the system
// key leave a key to the menus and accelerators.
std::optional<Key> KeyOf(KeyPress const& press)
{
    if (press.command)
        return std::nullopt;
    // There is no default case, so a compiler can warn when a new key code is left out here.
    switch (press.code) {
    case KeyCode::Space:
    case KeyCode::Return:
        return KeyGoStop;
    case KeyCode::Plus:
    // The equals key counts as plus, so speeding up needs no Shift where both signs share a key.
    case KeyCode::Equal:
        return KeyFaster;
    case KeyCode::Minus:
        return KeySlower;
    case KeyCode::Up:
        return KeyUp;
    case KeyCode::Down:
        return KeyDown;
    case KeyCode::Left:
        return KeyLeft;
    case KeyCode::Right:
        return KeyRight;
    case KeyCode::Home:
        return KeyHome;
    case KeyCode::End:
        return KeyEnd;
    case KeyCode::Other:
        break;
    }
    return std::nullopt;
}

FocusEntry EntryOf(FocusCause cause)
{
    switch (cause) {
    case FocusCause::Tab:
        return FocusByTab;
    case FocusCause::Backtab:
        return FocusByBacktab;
    case FocusCause::Pointer:
        return FocusByPointer;
    // Returned leaves the switch and gets the answer below it, which also serves as the fallback.
    case FocusCause::Returned:
        break;
    }
    return FocusReturned;
}

}

std::string HelpText()
{
    // The text as it has always been, then the keys, each in the user's language.
    return Translate(TARVIK_TEXT("CTarvikView",
               "说明:\n\n用鼠标拖动小豆子，就可以查看不同状态下的最佳策略。\n\n最佳策略是用一条红线表示的。\n\n"
               "如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n"
               "用鼠标点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放。\n\n"
               "按下快捷键“Alt”+“F4”就可以退出该程序。"))
        + "\n\n"
        + Translate(TARVIK_TEXT("CTarvikView",
            "也可以只用键盘：按Tab键或Shift+Tab键（或上、下方向键）依次选中两颗豆子和kovra，"
            "按左、右方向键将它移动一格，同时按住Shift键移动十格，按Home键或End键移到最左端或最右端；"
            "按空格键或回车键相当于点击“Go”或“Stop”，按“+”键或“-”键调节速度。"));
}

CTarvikView::CTarvikView()
{
    // The session calls back through the private PlayScreen base to invalidate the view or show
    // the band.
    m_play.SetScreen(this);
    InstallViewAccessibility();
    // Help > How to use Tarvik (F1): the box of the start, again.
    MapCommand(ID_HELP, [this] { ShowMessage(HelpText(), kMessageCaption); });
}

bool CTarvikView::OnCreate()
{
    if (!View::OnCreate())
        return false;
    ShowMessage(HelpText(), kMessageCaption);
    // The time is read after the box closes: the beans depend on when the user answered it.
    auto const& seed = Application::Instance()->CommandLine().seed;
    // The optional is tested and not its value, so a seed of 0 is used as given and does not fall
    // back to the clock.
    SeedGenerator(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
    SetTimer(kAnimationTimer, kAnimationPeriodMs);
    std::string const installed = InstalledTablePath();
    // The path stays in a local so that the pointer from c_str() is valid throughout the call; an
    // empty path is passed as null.
    InitWorld([this](std::string_view text, std::string_view caption) { ShowMessage(text, caption); },
        installed.empty() ? nullptr : installed.c_str());
    UpdateStateText(true);
    return true;
}

void CTarvikView::OnDraw()
{
    m_play.DrawAll(GetDocument());
}

void CTarvikView::OnLButtonDown(Point point)
{
    // The world takes the press first, so the keyboard follows the state that the press has left.
    CarryOut(PointerDown(point.m_x, point.m_y));
    Keys().FollowPointer(*this);
    UpdateStateText(true);
}

void CTarvikView::OnMouseMove(Point point)
{
    Redraw const redraw = PointerMove(point.m_x);
    CarryOut(redraw);
    // Moves come often, so the text is refreshed only for those that changed something to draw.
    if (redraw != RedrawNone)
        UpdateStateText(true);
}

void CTarvikView::OnLButtonUp(Point)
{
    CarryOut(PointerUp());
}

void CTarvikView::OnLButtonDblClk(Point point)
{
    Redraw const redraw = PointerDoubleDown(point.m_x, point.m_y);
    CarryOut(redraw);
    if (redraw != RedrawNone)
        UpdateStateText(true);
}

bool CTarvikView::OnKeyDown(KeyPress const& press)
{
    auto const key = KeyOf(press);
    if (!key)
        return false;
    KeyResult const result = Keys().Press(*this, *key, press.shift, press.autoRepeat);
    // The redraw is carried out whether or not the key counts as handled; that flag is just the
    // answer to the caller.
    CarryOut(result.m_redraw);
    UpdateStateText(true);
    return result.m_handled;
}

bool CTarvikView::OnTabKey(bool forward)
{
    // Shift is passed as false because the direction is already in the choice of key.
    KeyResult const result = Keys().Press(*this, forward ? KeyNextItem : KeyPreviousItem, false);
    CarryOut(result.m_redraw);
    UpdateStateText(true);
    return result.m_handled;
}

void CTarvikView::OnSetFocus(FocusCause cause)
{
    CarryOut(Keys().TakeFocus(EntryOf(cause)));
    // Focus can come before the world is made; its first state is told at the end of creation.
    if (m_play.StateTold())
        UpdateStateText(true);
}

void CTarvikView::OnKillFocus(bool forGood)
{
    CarryOut(Keys().LoseFocus(forGood));
    // The same guard as in OnSetFocus: a loss of focus before the first state is told updates no
    // text.
    if (m_play.StateTold())
        UpdateStateText(true);
}

void CTarvikView::OnTimer(int)
{
    Redraw const redraw = m_play.Tick();
    CarryOut(redraw);
    // Passing false marks the change as the animation's own, which is what lets the session space
    // out the tellings.
    if (redraw != RedrawNone)
        UpdateStateText(false);
}

// Speed changes are dropped unless the animation plays, as their buttons are shown just then,
// while Go or Stop is accepted in any mode.
void CTarvikView::ClickButton(Key key)
{
    bool const playing = m_mode == ModePlaying;
    if (key == KeyGoStop)
        CarryOut(Keys().GoOrStop(*this));
    else if (key == KeyFaster && playing)
        CarryOut(Keys().Faster(*this));
    else if (key == KeySlower && playing)
        CarryOut(Keys().Slower(*this));
    UpdateStateText(true);
}

void CTarvikView::UpdateStateText(bool byUser)
{
    // Screen readers are notified only if the session reports a text to tell, so calling this
    // after every event is cheap for them.
    if (m_play.UpdateStateText(byUser))
        NotifyDescriptionChanged();
}

}
