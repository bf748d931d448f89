/*
 * Connects the window to the world: mouse and timer events go to the world's functions, and the
 * Redraw each returns tells CarryOut how much to paint. Creation shows the help, seeds the
 * generator, starts the timer and sets up the world, in that order.
 */
#include "app/win32/TarvikView.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Unicode.h"
#include "scene/Scene.h"

#include <ctime>

namespace tarvik {

std::string_view HelpText()
{
    return "说明:\n\n用鼠标拖动小豆子，就可以查看不同状态下的最佳策略。\n\n最佳策略是用一条红线表示的。\n\n"
           "如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n"
           "用鼠标点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放。\n\n"
           "按下快捷键“Alt”+“F4”就可以退出该程序。";
}

void CTarvikView::ShowMessage(std::string_view text, std::string_view caption)
{
    Application::Instance()->GetPrompts().ShowMessageBox(Handle(), Widen(text), Widen(caption));
}

bool CTarvikView::OnCreate()
{
    if (!View::OnCreate())
        return false;
    ShowMessage(HelpText(), kMessageCaption);
    // The time is read after the box closes: the beans depend on when the user answered it.
    auto const& seed = Application::Instance()->CommandLine().seed;
    // A given seed makes a run repeatable, and 0 counts as given.
    SeedGenerator(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
    SetTimer(kAnimationTimer, kAnimationPeriodMs);
    InitWorld([this](std::string_view text, std::string_view caption) { ShowMessage(text, caption); });
    return true;
}

void CTarvikView::OnDraw()
{
    // Qualified because the member OnDraw would hide the free function of that name.
    tarvik::OnDraw(*this, Client(), GetDocument());
}

void CTarvikView::CarryOut(Redraw redraw)
{
    switch (redraw) {
    case RedrawAll:
        Invalidate(true);
        break;
    case RedrawWalkerBand:
        // Draws straight into the client image without an erase, so ShowClient must follow to
        // bring the band to the screen.
        DrawWalkerBand(*this, Client());
        ShowClient();
        break;
    case RedrawNone:
        break;
    }
}

void CTarvikView::OnLButtonDown(MousePoint point)
{
    CarryOut(PointerDown(point.m_x, point.m_y));
}

void CTarvikView::OnMouseMove(MousePoint point)
{
    CarryOut(PointerMove(point.m_x));
}

void CTarvikView::OnLButtonUp(MousePoint)
{
    CarryOut(PointerUp());
}

// The id is ignored, as this class starts a single timer.
void CTarvikView::OnTimer(int)
{
    CarryOut(WalkTick());
}

}
