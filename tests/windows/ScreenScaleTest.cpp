// The Windows edition's scale: the largest that fits a screen too small for the frame, and the
// frame and the scene following WM_DPICHANGED.

#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"
#include "app/framework/win32/FrameHwnd.h"
#include "app/framework/win32/ViewHwnd.h"
#include "scene/Layout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tarvik {
namespace {

// The screen's scale from its dpi is tested with the shared framework; here the largest that fits.
TEST(ScreenScale, TheLargestThatFits)
{
    // The frame's far corner at (1000, 480) units: on a 1366 x 768 screen at 150 % the frame is
    // as wide as the screen.
    double const fitted = ScaleFitting(1.5, 1000, 480, 1366, 768);
    EXPECT_EQ(DeviceOf(1000, fitted), 1366);
    EXPECT_LE(DeviceOf(480, fitted), 768);
    EXPECT_GT(fitted, 1.365);
    // By height, on a short work area.
    double const short_ = ScaleFitting(2, 1000, 480, 2560, 700);
    EXPECT_LE(DeviceOf(480, short_), 700);
    EXPECT_EQ(DeviceOf(480, short_), 700);
    // Room enough: the screen's own scale; never below 1.
    EXPECT_EQ(ScaleFitting(1.25, 1000, 480, 1920, 1040), 1.25);
    EXPECT_EQ(ScaleFitting(1.5, 1000, 480, 800, 600), 1.0);
    EXPECT_EQ(ScaleFitting(1.5, 0, 0, 800, 600), 1.5); // a frame of the system's size
}

class BlankView final : public View {
protected:
    void OnDraw() override { }
};

class UnitFrame final : public FrameWindow {
public:
    bool PreCreateWindow(CreateStruct& cs) override
    {
        if (!FrameWindow::PreCreateWindow(cs))
            return false;
        cs.x = 0;
        cs.y = 240;
        cs.cx = 1000;
        cs.cy = 240;
        cs.style = kStyleCaption | kStyleThickFrame;
        cs.name = "Scale";
        return true;
    }
};

// Moved to a screen of 120 dpi, then of 144, then of 96: the frame dpi / 96 times its units where
// Windows suggests, the view's scene at that scale with texts at 96 dpi, its client area in units;
// at 144 dpi, on the test's 1280 pixel wide screen, the largest scale that fits instead.
TEST(ScreenScale, FrameAndViewFollowWmDpiChanged)
{
    UnitFrame frame;
    ASSERT_TRUE(frame.LoadFrame(128, std::make_unique<BlankView>(), nullptr));
    HWND const window = static_cast<HWND>(WindowOf(frame).Handle());
    ASSERT_NE(window, nullptr);
    View* const view = frame.GetActiveView();
    ASSERT_NE(view, nullptr);

    struct Case {
        int dpi;
        RECT suggested;
    };
    for (Case const c : { Case { 120, RECT { 10, 300, 900, 520 } }, Case { 144, RECT { 0, 40, 1500, 400 } },
             Case { 96, RECT { 5, 6, 100, 100 } } }) {
        SCOPED_TRACE(c.dpi);
        MONITORINFO monitor {};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(&c.suggested, MONITOR_DEFAULTTONEAREST), &monitor));
        RECT const& work = monitor.rcWork;
        int const workWidth = work.right - work.left;
        double const room = static_cast<double>(workWidth) / 1000;
        double const expected = std::min(c.dpi / 96.0, std::max(room, 1.0));
        if (c.dpi == 120 && workWidth >= 1250) {
            EXPECT_EQ(expected, 1.25);
        }
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&c.suggested));
        RECT rect {};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, c.suggested.left);
        EXPECT_EQ(rect.top, c.suggested.top);
        // Where the screen has room for it; Wine's screen here is large enough for both.
        EXPECT_NEAR(view->Client().Scale(), expected, 1e-9);
        EXPECT_LE(rect.right - rect.left, workWidth);
        EXPECT_EQ(rect.right - rect.left, DeviceOf(1000, view->Client().Scale()));
        EXPECT_EQ(rect.bottom - rect.top, DeviceOf(240, view->Client().Scale()));
        EXPECT_EQ(view->Client().DpiY(), 96);
        RECT client {};
        GetClientRect(static_cast<HWND>(WindowOf(*view).Handle()), &client);
        EXPECT_EQ(view->Client().Image().Width(), DeviceOf(view->Client().Width(), expected));
        EXPECT_GE(view->Client().Image().Width(), client.right);
        EXPECT_LE(view->Client().Image().Width() - client.right, 2);
    }
}

}
}
