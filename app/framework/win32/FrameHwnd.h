#pragma once

#include "app/framework/FrameWindow.h"
#include "app/framework/win32/Handles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

// A frame's window on Win32: a top-level window of the menu, accelerators and icon of one resource
// id, its size the frame's units at the scale of its screen (dpi / 96, or the largest below it that
// fits), following that screen's resolution when it changes.
class FrameHwnd final : public FramePeer {
public:
    explicit FrameHwnd(FrameWindow& frame);

    bool Create(int resourceId, CreateStruct const& cs, View& view) override;
    void SetTitle(std::string const& title) override;
    // The menus as they are now, also each time one opens.
    void UpdateMenus() override;

    WindowHandle Handle() const { return m_window; }
    PeerWindow& Window() { return m_window; }
    AcceleratorHandle Accelerators() const { return m_accelerators.get(); }

    // The window procedure's work: true when handled, with `result` to return.
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

private:
    // The menu bar of the frame's menus, each popup noted.
    MenuHandle BuildMenu();
    // The view's window, once made.
    WindowHandle ViewWindow() const;
    // WM_DPICHANGED: the frame at the new screen's scale where Windows suggests.
    void FollowDpi(int dpi, std::intptr_t suggestedRect);

    double m_scale { 1 };
    int m_dpi { 96 };
    // The accelerators outlive the window, whose loop may still use them.
    OwnedAccelerators m_accelerators;
    PeerWindow m_window;
    std::vector<MenuHandle> m_popups;
};

// The Win32 window of `frame`, for the platform's own code and its tests.
FrameHwnd& WindowOf(FrameWindow& frame);

}
