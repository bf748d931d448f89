/*
 * Creates the frame's Win32 window, keeps its menus current, and passes window messages and
 * commands on to the view, document and application. LoadFrame stores the scale, view and document
 * before it calls CreateWindowExW, because WM_NCCREATE and WM_CREATE run inside that call and
 * build the view from them. From then on FrameProcedure finds the FrameWindow in the window's user
 * data and gives HandleMessage the first chance at a message. Commands and menu greying walk the
 * same route, so the target that answers first decides. Sizes derive from the unscaled geometry in
 * m_units whenever the dpi changes.
 */
#include "app/framework/win32/FrameWindow.h"

#include "app/framework/win32/Application.h"
#include "app/framework/Document.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/View.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "scene/Layout.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

namespace tarvik {

namespace {

wchar_t const kFrameClass[] = L"TarvikFrame";
int const kMenuTextCapacity = 256;

// WM_NCCREATE carries the `this` that LoadFrame passed to CreateWindowExW; it goes into the user
// data before the lookup, so HandleMessage sees that message too. Messages that arrive earlier
// find a null pointer and get the default handling.
LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto const* create = reinterpret_cast<CREATESTRUCTW const*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* frame = reinterpret_cast<FrameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    std::intptr_t result = 0;
    if (frame && frame->HandleMessage(window, message, wParam, lParam, result))
        return result;
    // The last message a window receives: HandleMessage has already dropped its handle, and now
    // the window forgets the frame.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
}

// The class is registered once per module, so later frames return early and share the icons of the
// first resource id.
void RegisterFrameClass(int iconId)
{
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(ResourceModule(), kFrameClass, &existing))
        return;
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = FrameProcedure;
    windowClass.hInstance = ResourceModule();
    windowClass.hIcon = static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kFrameClass;
    RegisterClassExW(&windowClass);
}

bool IsRecentFileId(UINT id)
{
    return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST;
}

// The popup of the menu bar that holds the recent files, and where they start in it.
bool FindRecentFiles(HMENU bar, HMENU& popup, int& position)
{
    // Only popups directly on the bar are searched; GetSubMenu gives null for a plain item, which
    // the inner loop's condition skips.
    for (int index = 0; index < GetMenuItemCount(bar); ++index) {
        HMENU const candidate = GetSubMenu(bar, index);
        for (int item = 0; candidate && item < GetMenuItemCount(candidate); ++item) {
            if (IsRecentFileId(GetMenuItemID(candidate, item))) {
                popup = candidate;
                position = item;
                return true;
            }
        }
    }
    return false;
}

// Every item of the menu and its popups in the user's language, looked up by its text.
void TranslateMenu(HMENU menu)
{
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        wchar_t text[kMenuTextCapacity] {};
        MENUITEMINFOW info {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = kMenuTextCapacity;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(item), TRUE, &info))
            continue;
        if (info.hSubMenu)
            TranslateMenu(info.hSubMenu);
        // Separators have no text to look up.
        if (text[0] == L'\0')
            continue;
        std::wstring const translated = TranslateResourceText(res::kMenuContext, text);
        MENUITEMINFOW change {};
        change.cbSize = sizeof change;
        // With MIIM_STRING alone in the mask, the item's id, state and popup stay as they were.
        change.fMask = MIIM_STRING;
        change.dwTypeData = const_cast<wchar_t*>(translated.c_str());
        SetMenuItemInfoW(menu, static_cast<UINT>(item), TRUE, &change);
    }
}

// Units of the scene to screen pixels; CW_USEDEFAULT stays.
int Scaled(int units, double scale)
{
    // CW_USEDEFAULT is a marker, the lowest int, and scaling it would turn it into an ordinary
    // coordinate.
    return units == static_cast<int>(CW_USEDEFAULT) ? units : DeviceOf(units, scale);
}

// A coordinate of the frame's far corner in units: CW_USEDEFAULT counts as 0.
int Given(int units)
{
    return units == static_cast<int>(CW_USEDEFAULT) ? 0 : units;
}

// The work area (the screen less its task bars) of the monitor nearest `rect`.
RECT WorkAreaNear(RECT const& rect)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    // If the monitor cannot be queried, the primary screen's work area stands in.
    if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The largest scale up to the screen's at which a frame of `units` fits in the work area.
double FittingScale(CreateStruct const& units, int dpi, RECT const& work)
{
    // The frame's far corner from the screen's origin, in units.
    int const right = Given(units.x) + Given(units.cx);
    // The position counts as well as the size: x 100 with cx 800 gives a right edge of 900 to fit.
    // With CW_USEDEFAULT throughout, both corners are 0.
    int const bottom = Given(units.y) + Given(units.cy);
    return ScaleFitting(SceneScaleForDpi(dpi), right, bottom, work.right - work.left, work.bottom - work.top);
}


// An id that the menu lacks leaves the zeroed buffer untouched, so the result is empty.
std::wstring MenuTextOf(HMENU menu, UINT id)
{
    wchar_t text[kMenuTextCapacity] {};
    GetMenuStringW(menu, id, text, kMenuTextCapacity, MF_BYCOMMAND);
    return text;
}

}

// Constructor and destructor are defined here because the header only forward-declares View, and
// unique_ptr needs the complete type to delete it.
FrameWindow::FrameWindow() = default;

FrameWindow::~FrameWindow()
{
    // Clearing the user data first keeps the messages sent by DestroyWindow away from this
    // half-destroyed object, so WM_DESTROY posts no quit message from here. The view object is
    // released only after the window that held its child is gone.
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    m_view.reset();
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
}

bool FrameWindow::PreCreateWindow(CreateStruct& cs)
{
    // An override that returns false makes LoadFrame stop before it has created anything.
    if (cs.style & kStyleAddToTitle)
        cs.style |= kStylePrefixTitle;
    cs.exStyle |= kExStyleClientEdge;
    return true;
}

bool FrameWindow::LoadFrame(int resourceId, std::unique_ptr<View> view, Document* document)
{
    CreateStruct cs;
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    if (!PreCreateWindow(cs))
        return false;
    // The frame keeps its size in the scene's units: at 120 pixels per inch it is 1.25 times as
    // large, as the scene in it is, unless that would not fit on the screen.
    m_units = cs;
    m_dpi = ScreenDpiY();
    // One pixel at the origin is enough to select the primary monitor, where the frame is assumed
    // to open.
    RECT const primary { 0, 0, 1, 1 };
    double const scale = FittingScale(m_units, m_dpi, WorkAreaNear(primary));
    cs.x = Scaled(cs.x, scale);
    cs.y = Scaled(cs.y, scale);
    cs.cx = Scaled(cs.cx, scale);
    cs.cy = Scaled(cs.cy, scale);
    // m_cs keeps the scaled geometry and the styles, which OnUpdateFrameTitle reads later; m_units
    // keeps the unscaled geometry for FollowDpi.
    m_cs = cs;
    m_scale = scale;
    m_view = std::move(view);
    m_document = document;
    RegisterFrameClass(resourceId);
    HMENU const menu = LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(resourceId));
    if (menu)
        TranslateMenu(menu);
    // Read after translation, so it is in the user's language, and before UpdateRecentFileMenu
    // deletes the item it comes from.
    m_recentPlaceholder = MenuTextOf(menu, ID_FILE_MRU_FILE1);
    m_accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(resourceId));
    // WM_NCCREATE and WM_CREATE are handled before this returns. A view that cannot be created
    // makes WM_CREATE answer -1, and the call then yields null.
    HWND const window = CreateWindowExW(cs.exStyle, kFrameClass, Widen(cs.name).c_str(), cs.style, cs.x, cs.y, cs.cx, cs.cy,
        nullptr, menu, ResourceModule(), this);
    if (!window) {
        m_view.reset();
        return false;
    }
    // Needs m_window, which WM_NCCREATE has set by now.
    UpdateRecentFileMenu();
    return true;
}

void FrameWindow::OnUpdateFrameTitle()
{
    if (!m_window)
        return;
    auto* app = Application::Instance();
    std::wstring const appTitle = Widen(app->AppTitle());
    std::wstring const documentTitle = m_document ? Widen(m_document->Title()) : std::wstring();
    // With the prefix style a document "Plan" in application "App" reads "Plan - App", without it
    // "App - Plan". An untitled or absent document leaves just "App".
    std::wstring const caption = documentTitle.empty() ? appTitle
        : (m_cs.style & kStylePrefixTitle)           ? documentTitle + L" - " + appTitle
                                                     : appTitle + L" - " + documentTitle;
    SetWindowTextW(m_window, caption.c_str());
}

// Built anew on each call, so it follows the view's current document, which is taken from the view
// and not from m_document. The order is the precedence.
std::vector<CommandTarget*> FrameWindow::Route() const
{
    std::vector<CommandTarget*> route;
    if (m_view) {
        route.push_back(m_view.get());
        if (m_view->GetDocument())
            route.push_back(m_view->GetDocument());
    }
    // The route holds mutable targets, while the const IsEnabledOnRoute also needs it.
    route.push_back(const_cast<FrameWindow*>(this));
    route.push_back(Application::Instance());
    return route;
}

std::optional<bool> FrameWindow::IsEnabledOnRoute(int id) const
{
    for (auto* target : Route()) {
        // This tests whether the target has an answer, not what the answer is: a view that says
        // false ends the search even if the application would say true.
        if (auto enabled = target->IsEnabled(id))
            return enabled;
    }
    return std::nullopt;
}

void FrameWindow::RouteCommand(int id)
{
    for (auto* target : Route()) {
        // A true return means the target took the command, and the targets after it do not see it.
        if (target->OnCmdMsg(id))
            return;
    }
}

void FrameWindow::UpdateMenu(MenuHandle popup)
{
    for (int item = 0; item < GetMenuItemCount(popup); ++item) {
        UINT const id = GetMenuItemID(popup, item);
        // Separators have id 0 and items that open a popup report -1. The recent files are left to
        // UpdateRecentFileMenu, which sets their state itself.
        if (id == 0 || id == static_cast<UINT>(-1) || IsRecentFileId(id))
            continue;
        // A command that no target knows counts as disabled.
        bool const enabled = IsEnabledOnRoute(static_cast<int>(id)).value_or(false);
        EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void FrameWindow::UpdateRecentFileMenu()
{
    HMENU const bar = m_window ? GetMenu(m_window) : nullptr;
    HMENU popup = nullptr;
    int position = 0;
    if (!bar || !FindRecentFiles(bar, popup, position))
        return;
    // `position` stays put because each deletion moves the next item into it.
    while (position < GetMenuItemCount(popup) && IsRecentFileId(GetMenuItemID(popup, position)))
        DeleteMenu(popup, static_cast<UINT>(position), MF_BYPOSITION);
    auto const& recent = Application::Instance()->RecentFiles();
    if (recent.IsEmpty()) {
        // The place holder carries the first recent-file id, so FindRecentFiles can find this spot
        // again next time. Without an item in that id range the place in the menu would be lost.
        InsertMenuW(popup, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
            m_recentPlaceholder.c_str());
        return;
    }
    // Item and id advance together: index 2 goes to position + 2 with id ID_FILE_MRU_FILE1 + 2.
    // The ids must stay within ID_FILE_MRU_LAST, or the deletion above would not recognise them.
    for (int index = 0; index < recent.Count(); ++index) {
        std::wstring const text = Widen(recent.MenuText(index));
        InsertMenuW(popup, static_cast<UINT>(position + index), MF_BYPOSITION | MF_STRING,
            static_cast<UINT_PTR>(ID_FILE_MRU_FILE1 + index), text.c_str());
    }
}

void FrameWindow::FollowDpi(int dpi, std::intptr_t suggestedRect)
{
    RECT const suggested = *reinterpret_cast<RECT const*>(suggestedRect);
    m_dpi = dpi;
    // Computed from the original units, not from the current pixel size, so rounding does not
    // build up over several moves between screens.
    m_scale = FittingScale(m_units, dpi, WorkAreaNear(suggested));
    // The view gets its scale before SetWindowPos, whose WM_SIZE resizes it.
    if (m_view)
        m_view->SetScale(m_scale, dpi);
    // A dimension left at CW_USEDEFAULT has no size in units, so the one Windows suggests is
    // taken.
    int const width = m_units.cx == static_cast<int>(CW_USEDEFAULT) ? suggested.right - suggested.left : DeviceOf(m_units.cx, m_scale);
    int const height = m_units.cy == static_cast<int>(CW_USEDEFAULT) ? suggested.bottom - suggested.top : DeviceOf(m_units.cy, m_scale);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FrameWindow::HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
    std::intptr_t& result)
{
    switch (message) {
    case WM_NCCREATE:
        // Stored this early so that Handle() already works while the view is being created.
        // Returning false lets DefWindowProcW finish the non-client setup.
        m_window = window;
        return false;
    case WM_CREATE:
        // The view is made inside the frame's creation; its own creation shows the help text.
        if (m_view)
            m_view->SetScale(m_scale, m_dpi);
        // 0 lets creation go on; -1 makes Windows destroy the window and LoadFrame return false.
        result = m_view && m_view->Create(window, m_document) ? 0 : -1;
        return true;
    case WM_DPICHANGED:
        // Moved to a screen of another resolution (or its setting changed): the frame and the
        // scene take that screen's scale, where Windows suggests the frame should go.
        FollowDpi(HIWORD(wParam), lParam);
        result = 0;
        return true;
    // lParam holds the client area's width and height, which the view fills entirely.
    case WM_SIZE:
        if (m_view && m_view->Handle())
            MoveWindow(m_view->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return true;
    // Keyboard input belongs to the view, so the frame hands on any focus it receives.
    case WM_SETFOCUS:
        if (m_view && m_view->Handle())
            SetFocus(m_view->Handle());
        return true;
    case WM_COMMAND:
        // Menus and accelerators; controls have none here.
        if (lParam == 0) {
            // The low word is the command id; the high word only tells a menu from an accelerator.
            RouteCommand(LOWORD(wParam));
            return true;
        }
        return false;
    case WM_INITMENUPOPUP:
        UpdateMenu(reinterpret_cast<HMENU>(wParam));
        // Runs whichever popup is opening, since it looks up the recent-file popup itself.
        UpdateRecentFileMenu();
        return true;
    case WM_DESTROY:
        // Ends the message loop when the frame's window closes.
        PostQuitMessage(0);
        return true;
    case WM_NCDESTROY:
        // With the handle cleared, the destructor does not destroy the window a second time.
        m_window = nullptr;
        return false;
    default:
        return false;
    }
}

}
