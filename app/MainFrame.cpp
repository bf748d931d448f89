/*
 * Sets the main window's place, size, style and name, once the base class has accepted the
 * creation.
 */
#include "app/MainFrame.h"

namespace tarvik {

bool CMainFrame::PreCreateWindow(CreateStruct& cs)
{
    if (!FrameWindow::PreCreateWindow(cs))
        return false;
    cs.y = kY;
    cs.cy = kHeight;
    cs.x = kX;
    cs.cx = kWidth;
    cs.style = kStyle;
    cs.name = "Tarvik";
    return true;
}

}
