#include "app/TarvikView.h"

#include "app/ViewAccessible.h"
#include "app/framework/Application.h"
#include "scene/Scene.h"
#include "scene/qt/QtText.h"
#include "world/StateSentence.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <ctime>
#include <optional>

namespace tarvik {

namespace {

// The keys of keyboard play; Tab and Shift+Tab come through OnTabKey. Ctrl, Alt and Meta leave
// a key to the menus and accelerators.
std::optional<Key> KeyOf(QKeyEvent const& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyGoStop;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return KeyFaster;
    case Qt::Key_Minus:
        return KeySlower;
    case Qt::Key_Up:
        return KeyUp;
    case Qt::Key_Down:
        return KeyDown;
    case Qt::Key_Left:
        return KeyLeft;
    case Qt::Key_Right:
        return KeyRight;
    case Qt::Key_Home:
        return KeyHome;
    case Qt::Key_End:
        return KeyEnd;
    default:
        return std::nullopt;
    }
}

FocusEntry EntryOf(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
        return FocusByTab;
    case Qt::BacktabFocusReason:
        return FocusByBacktab;
    case Qt::MouseFocusReason:
        return FocusByPointer;
    default:
        return FocusReturned;
    }
}

// The window went inactive, or a menu or box took the keyboard for a while: the mark comes back.
bool LeavesForGood(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

}

QString InstalledTablePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QStringLiteral(TARVIK_INSTALLED_TABLE));
}

QString HelpText()
{
    // The text as it has always been, then the keys, each in the user's language.
    return QCoreApplication::translate("CTarvikView",
               "说明:\n\n用鼠标拖动小豆子，就可以查看不同状态下的最佳策略。\n\n最佳策略是用一条红线表示的。\n\n"
               "如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n"
               "用鼠标点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放。\n\n"
               "按下快捷键“Alt”+“F4”就可以退出该程序。")
        + QStringLiteral("\n\n")
        + QCoreApplication::translate("CTarvikView",
            "也可以只用键盘：按Tab键或Shift+Tab键（或上、下方向键）依次选中两颗豆子和kovra，"
            "按左、右方向键将它移动一格，同时按住Shift键移动十格，按Home键或End键移到最左端或最右端；"
            "按空格键或回车键相当于点击“Go”或“Stop”，按“+”键或“-”键调节速度。");
}

CTarvikView::CTarvikView(QWidget* parent)
    : View(parent)
{
    InstallQtText();
    InstallViewAccessibility();
}

void CTarvikView::ShowMessage(std::string_view text, std::string_view caption)
{
    Application::Instance()->GetPrompts().MessageBox(this,
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

bool CTarvikView::OnCreate()
{
    if (!View::OnCreate())
        return false;
    ShowMessage(HelpText().toStdString(), kMessageCaption);
    // The time is read after the box closes: the beans depend on when the user answered it.
    auto const& seed = Application::Instance()->CommandLine().seed;
    SeedGenerator(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
    SetTimer(kAnimationTimer, kAnimationPeriodMs);
    QByteArray const installed = QFile::encodeName(InstalledTablePath());
    InitWorld([this](std::string_view text, std::string_view caption) { ShowMessage(text, caption); },
        installed.constData());
    UpdateStateText(true);
    return true;
}

void CTarvikView::OnDraw()
{
    tarvik::OnDraw(*this, Client(), GetDocument());
    DrawMark();
}

void CTarvikView::DrawMark()
{
    if (GetDocument() && m_keyboard.ShowsMark())
        DrawFocusMark(*this, m_keyboard.Picked(), Client());
}

void CTarvikView::CarryOut(Redraw redraw)
{
    switch (redraw) {
    case RedrawAll:
        Invalidate(true);
        break;
    case RedrawWalkerBand:
        DrawWalkerBand(*this, Client());
        DrawMark();
        ShowClient();
        break;
    case RedrawNone:
        break;
    }
}

void CTarvikView::OnLButtonDown(QPoint point)
{
    CarryOut(PointerDown(point.x(), point.y()));
    m_keyboard.FollowPointer(*this);
    UpdateStateText(true);
}

void CTarvikView::OnMouseMove(QPoint point)
{
    Redraw const redraw = PointerMove(point.x());
    CarryOut(redraw);
    if (redraw != RedrawNone)
        UpdateStateText(true);
}

void CTarvikView::OnLButtonUp(QPoint)
{
    CarryOut(PointerUp());
}

bool CTarvikView::OnKeyDown(QKeyEvent const& event)
{
    auto const key = KeyOf(event);
    if (!key)
        return false;
    KeyResult const result = m_keyboard.Press(*this, *key, event.modifiers().testFlag(Qt::ShiftModifier),
        event.isAutoRepeat());
    CarryOut(result.m_redraw);
    UpdateStateText(true);
    return result.m_handled;
}

bool CTarvikView::OnTabKey(bool forward)
{
    KeyResult const result = m_keyboard.Press(*this, forward ? KeyNextItem : KeyPreviousItem, false);
    CarryOut(result.m_redraw);
    return result.m_handled;
}

void CTarvikView::OnSetFocus(Qt::FocusReason reason)
{
    CarryOut(m_keyboard.TakeFocus(EntryOf(reason)));
}

void CTarvikView::OnKillFocus(Qt::FocusReason reason)
{
    CarryOut(m_keyboard.LoseFocus(LeavesForGood(reason)));
}

void CTarvikView::OnTimer(int)
{
    Redraw const redraw = WalkTick();
    CarryOut(redraw);
    if (redraw != RedrawNone)
        UpdateStateText(false);
}

void CTarvikView::ClickButton(Key key)
{
    bool const playing = m_mode == ModePlaying;
    if (key == KeyGoStop)
        CarryOut(m_keyboard.GoOrStop(*this));
    else if (key == KeyFaster && playing)
        CarryOut(m_keyboard.Faster(*this));
    else if (key == KeySlower && playing)
        CarryOut(m_keyboard.Slower(*this));
    UpdateStateText(true);
}

void CTarvikView::UpdateStateText(bool byUser)
{
    if (!byUser && m_stateTextAge.isValid() && m_stateTextAge.elapsed() < kStateTextPeriodMs)
        return;
    QString const text = QString::fromStdString(StateSentence(*this));
    if (text == m_stateText)
        return;
    m_stateText = text;
    m_stateTextAge.start();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}
