#include "app/framework/win32/FrameHwnd.h"

#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/ViewHwnd.h"
#include "app/framework/win32/Window.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace tarvik {

namespace {

wchar_t const kFrameClass[] = L"TarvikFrame";

void RegisterFrameClass(int iconId)
{
    WNDCLASSEXW windowClass {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = PeerProcedure<FrameHwnd>;
    // The system takes the small icon from the same resource.
    windowClass.hIcon = LoadIconW(ResourceModule(), MAKEINTRESOURCEW(iconId));
    windowClass.lpszClassName = kFrameClass;
    RegisterOnce(windowClass);
}

// `menu` with `items` in place of those it had.
void Fill(HMENU menu, std::vector<MenuItemShown> const& items)
{
    while (GetMenuItemCount(menu) > 0)
        DeleteMenu(menu, 0, MF_BYPOSITION);
    for (auto const& item : items) {
        std::wstring const text = Widen(item.keys.empty() ? item.text : item.text + '\t' + item.keys);
        if (item.shown)
            AppendMenuW(menu, item.id == 0 ? MF_SEPARATOR : MF_STRING | (item.enabled ? 0 : MF_GRAYED),
                static_cast<UINT_PTR>(item.id), item.id == 0 ? nullptr : text.c_str());
    }
}

// The work area (the screen less its task bars) of the monitor nearest `rect`.
RECT WorkAreaNear(RECT const& rect)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The largest scale up to the screen's at which a frame of `units` fits in the work area.
double FittingScale(CreateStruct const& units, int dpi, RECT const& work)
{
    return ScaleFitting(SceneScaleForDpi(dpi), units, work.right - work.left, work.bottom - work.top);
}

}

FrameHwnd::FrameHwnd(FrameWindow& frame)
    : FramePeer(frame)
{
    static_assert(kUseDefault == static_cast<int>(CW_USEDEFAULT));
}

std::unique_ptr<FramePeer> MakeFramePeer(FrameWindow& frame)
{
    return std::make_unique<FrameHwnd>(frame);
}

FrameHwnd& WindowOf(FrameWindow& frame)
{
    return static_cast<FrameHwnd&>(frame.Peer());
}

bool FrameHwnd::Create(int resourceId, CreateStruct const& units, View&)
{
    // The frame keeps its size in the scene's units: at 120 pixels per inch it is 1.25 times as
    // large, as the scene in it is, unless that would not fit on the screen.
    m_dpi = ScreenDpiY();
    RECT const primary { 0, 0, 1, 1 };
    m_scale = FittingScale(units, m_dpi, WorkAreaNear(primary));
    CreateStruct const cs = ScaledBy(units, m_scale);
    RegisterFrameClass(resourceId);
    HMENU const menu = BuildMenu();
    m_accelerators.reset(LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(resourceId)));
    // The view is made inside, and its OnCreate runs there.
    HWND const window = CreateWindowExW(cs.exStyle, kFrameClass, Widen(cs.name).c_str(), cs.style, cs.x, cs.y, cs.cx, cs.cy,
        nullptr, menu, ResourceModule(), this);
    return window != nullptr;
}

HMENU FrameHwnd::BuildMenu()
{
    HMENU const bar = CreateMenu();
    for (auto const& menu : Shown().Menus()) {
        m_popups.push_back(CreatePopupMenu());
        Fill(m_popups.back(), menu.items);
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_popups.back()), Widen(menu.text).c_str());
    }
    return bar;
}

WindowHandle FrameHwnd::ViewWindow() const
{
    View* const view = Shown().GetActiveView();
    return view ? WindowOf(*view).Handle() : nullptr;
}

void FrameHwnd::SetTitle(std::string const& title)
{
    if (m_window)
        SetWindowTextW(m_window, Widen(title).c_str());
}

void FrameHwnd::UpdateMenus()
{
    if (!m_window)
        return;
    auto const menus = Shown().Menus();
    for (std::size_t index = 0; index < m_popups.size(); ++index)
        Fill(m_popups[index], menus[index].items);
}

void FrameHwnd::FollowDpi(int dpi, std::intptr_t suggestedRect)
{
    RECT const suggested = *reinterpret_cast<RECT const*>(suggestedRect);
    CreateStruct const& units = Shown().Created();
    m_dpi = dpi;
    m_scale = FittingScale(units, dpi, WorkAreaNear(suggested));
    if (View* const view = Shown().GetActiveView()) {
        WindowOf(*view).SetDpi(dpi);
        view->LimitScale(m_scale);
    }
    CreateStruct const scaled = ScaledBy(units, m_scale);
    int const width = scaled.cx == kUseDefault ? suggested.right - suggested.left : scaled.cx;
    int const height = scaled.cy == kUseDefault ? suggested.bottom - suggested.top : scaled.cy;
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FrameHwnd::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result)
{
    switch (message) {
    case WM_CREATE: {
        // The view is made inside the frame's creation; its own creation shows the help text.
        View* const view = Shown().GetActiveView();
        if (view) {
            WindowOf(*view).SetDpi(m_dpi);
            view->LimitScale(m_scale);
        }
        result = view && WindowOf(*view).Create(m_window) ? 0 : -1;
        return true;
    }
    case WM_DPICHANGED:
        // Moved to a screen of another resolution (or its setting changed): the frame and the
        // scene take that screen's scale, where Windows suggests the frame should go.
        FollowDpi(HIWORD(wParam), lParam);
        result = 0;
        return true;
    case WM_SIZE:
        if (HWND const view = ViewWindow())
            MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return true;
    case WM_SETFOCUS:
        if (HWND const view = ViewWindow())
            SetFocus(view);
        return true;
    case WM_COMMAND:
        // Menus and accelerators; controls have none here.
        if (lParam == 0) {
            Shown().RouteCommand(LOWORD(wParam));
            return true;
        }
        return false;
    case WM_INITMENUPOPUP:
        // The frame's menus as they are now, as one opens; the window menu is the system's.
        if (!HIWORD(lParam))
            UpdateMenus();
        return true;
    case WM_DESTROY:
        PostQuitMessage(0);
        return true;
    default:
        return false;
    }
}

}
