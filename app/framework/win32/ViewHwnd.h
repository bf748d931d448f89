#pragma once

#include "app/framework/AccessibleView.h"
#include "app/framework/View.h"
#include "app/framework/win32/Handles.h"

#include <cstdint>

namespace tarvik {

// A view's window on Win32: a child window of the window class the scene relies on (white class
// background, redrawn whole on any change of size, double clicks as their own message, arrow
// cursor), with a sunken client edge. Every paint shows the view's client image; client
// coordinates are the scene's units (pixels divided by the scale), and texts keep their true size
// on the screen. It takes the keyboard focus from a click and from its frame.
class ViewHwnd final : public ViewPeer {
public:
    // The window class, as the design names the framework's class for frames and views.
    static constexpr wchar_t const kWindowClass[] = L"AfxFrameOrView100su";

    explicit ViewHwnd(View& view);

    // Creates the window inside `parent`; runs the view's OnCreate. False (and no window) when
    // OnCreate refuses.
    bool Create(WindowHandle parent);
    WindowHandle Handle() const { return m_window; }
    PeerWindow& Window() { return m_window; }

    // The resolution of the screen the frame is on, which the scale follows.
    void SetDpi(int dpi);

    std::pair<int, int> ClientUnits() const override;
    Screen ScreenShown() const override;
    void Repaint(Refresh refresh) override;
    void StartTimer(int id, int milliseconds) override;
    void NotifyDescriptionChanged() override;


    // The window procedure's work: true when handled, with `result` to return. Public for the procedure only.
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

private:
    void Paint();
    bool KeyDown(std::uintptr_t key, std::intptr_t lParam);
    // Screen readers (ViewAccessible.cpp): the view's MSAA client object for WM_GETOBJECT when
    // content is installed, else 0 for the default procedure; news of the buttons once the view's
    // state was told anew, if they changed (Go became Stop, "+" and "-" came or went).
    std::intptr_t AnswerGetObject(std::uintptr_t wParam, std::intptr_t lParam);
    void NotifyButtonsChanged();

    PeerWindow m_window;
    int m_dpi;
    FocusCause m_focusCause { FocusCause::Returned };
    ButtonsTold m_told;
};

// The Win32 window of `view`, for the platform's own code and its tests.
ViewHwnd& WindowOf(View& view);

}
