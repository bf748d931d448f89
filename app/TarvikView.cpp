#include "app/TarvikView.h"

#include "app/framework/Application.h"
#include "scene/Scene.h"
#include "scene/qt/QtText.h"

#include <QCoreApplication>

#include <ctime>

namespace tarvik {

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
    InitWorld([this](std::string_view text, std::string_view caption) { ShowMessage(text, caption); });
    return true;
}

void CTarvikView::OnDraw()
{
    tarvik::OnDraw(*this, Client(), GetDocument());
}

void CTarvikView::CarryOut(Redraw redraw)
{
    switch (redraw) {
    case RedrawAll:
        Invalidate(true);
        break;
    case RedrawWalkerBand:
        DrawWalkerBand(*this, Client());
        ShowClient();
        break;
    case RedrawNone:
        break;
    }
}

void CTarvikView::OnLButtonDown(QPoint point)
{
    CarryOut(PointerDown(point.x(), point.y()));
}

void CTarvikView::OnMouseMove(QPoint point)
{
    CarryOut(PointerMove(point.x()));
}

void CTarvikView::OnLButtonUp(QPoint)
{
    CarryOut(PointerUp());
}

void CTarvikView::OnTimer(int)
{
    CarryOut(WalkTick());
}

}
