#include "app/framework/win32/FrameHwnd.h"

#include "app/framework/win32/Application.h"
#include "app/framework/Document.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/ViewHwnd.h"
#include "app/framework/win32/Window.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "scene/Layout.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

#include <memory>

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

bool IsRecentFileId(UINT id)
{
    return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST;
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
    for (auto const& popup : res::MainMenu()) {
        HMENU const menu = CreatePopupMenu();
        for (auto const& item : popup.items) {
            std::wstring const text = TranslateResourceText(res::kMenuContext, item.text);
            if (item.id == ID_FILE_MRU_FILE1) {
                m_recentPopup = menu;
                m_recentPosition = GetMenuItemCount(menu);
                m_recentPlaceholder = text;
            }
            UINT const flags = item.id == 0 ? MF_SEPARATOR : MF_STRING | (item.greyed ? MF_GRAYED : 0);
            AppendMenuW(menu, flags, static_cast<UINT_PTR>(item.id), item.id == 0 ? nullptr : text.c_str());
        }
        std::wstring const text = TranslateResourceText(res::kMenuContext, popup.text);
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), text.c_str());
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

void FrameHwnd::UpdateMenu(MenuHandle popup)
{
    for (int item = 0; item < GetMenuItemCount(popup); ++item) {
        UINT const id = GetMenuItemID(popup, item);
        if (id == 0 || id == static_cast<UINT>(-1) || IsRecentFileId(id))
            continue;
        bool const enabled = Shown().IsCommandEnabled(static_cast<int>(id));
        EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void FrameHwnd::UpdateMenus()
{
    HMENU const popup = m_recentPopup;
    int const position = m_recentPosition;
    Application* const app = Application::Instance();
    // Without an application (the framework's tests) there is no list to show.
    if (!m_window || !popup || !app)
        return;
    while (position < GetMenuItemCount(popup) && IsRecentFileId(GetMenuItemID(popup, position)))
        DeleteMenu(popup, static_cast<UINT>(position), MF_BYPOSITION);
    auto const& recent = app->RecentFiles();
    if (recent.IsEmpty()) {
        InsertMenuW(popup, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
            m_recentPlaceholder.c_str());
        return;
    }
    for (int index = 0; index < recent.Count(); ++index) {
        std::wstring const text = Widen(recent.MenuText(index));
        InsertMenuW(popup, static_cast<UINT>(position + index), MF_BYPOSITION | MF_STRING,
            static_cast<UINT_PTR>(ID_FILE_MRU_FILE1 + index), text.c_str());
    }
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
        UpdateMenu(reinterpret_cast<HMENU>(wParam));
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
