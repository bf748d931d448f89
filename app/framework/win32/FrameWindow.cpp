#include "app/framework/win32/FrameWindow.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Document.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/View.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <windows.h>

namespace tarvik {

namespace {

wchar_t const kFrameClass[] = L"TarvikFrame";
int const kMenuTextCapacity = 256;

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
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
}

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
        if (text[0] == L'\0')
            continue;
        std::wstring const translated = TranslateResourceText(res::kMenuContext, text);
        MENUITEMINFOW change {};
        change.cbSize = sizeof change;
        change.fMask = MIIM_STRING;
        change.dwTypeData = const_cast<wchar_t*>(translated.c_str());
        SetMenuItemInfoW(menu, static_cast<UINT>(item), TRUE, &change);
    }
}

// Units of the scene to screen pixels; CW_USEDEFAULT stays.
int Scaled(int units, int scale)
{
    return units == static_cast<int>(CW_USEDEFAULT) ? units : units * scale;
}

std::wstring MenuTextOf(HMENU menu, UINT id)
{
    wchar_t text[kMenuTextCapacity] {};
    GetMenuStringW(menu, id, text, kMenuTextCapacity, MF_BYCOMMAND);
    return text;
}

}

FrameWindow::FrameWindow() = default;

FrameWindow::~FrameWindow()
{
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
    // The frame keeps its size in the scene's units: at twice the screen's pixels per inch it is
    // twice as large, as the scene in it is.
    int const scale = ScreenSceneScale();
    cs.x = Scaled(cs.x, scale);
    cs.y = Scaled(cs.y, scale);
    cs.cx = Scaled(cs.cx, scale);
    cs.cy = Scaled(cs.cy, scale);
    m_cs = cs;
    m_view = std::move(view);
    m_document = document;
    RegisterFrameClass(resourceId);
    HMENU const menu = LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(resourceId));
    if (menu)
        TranslateMenu(menu);
    m_recentPlaceholder = MenuTextOf(menu, ID_FILE_MRU_FILE1);
    m_accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(resourceId));
    HWND const window = CreateWindowExW(cs.exStyle, kFrameClass, Widen(cs.name).c_str(), cs.style, cs.x, cs.y, cs.cx, cs.cy,
        nullptr, menu, ResourceModule(), this);
    if (!window) {
        m_view.reset();
        return false;
    }
    UpdateRecentFileMenu();
    return true;
}

void FrameWindow::OnUpdateFrameTitle()
{
    if (!m_window)
        return;
    auto* app = Application::Instance();
    std::wstring const appTitle = app->AppTitle();
    std::wstring const documentTitle = m_document ? m_document->Title() : std::wstring();
    std::wstring const caption = documentTitle.empty() ? appTitle
        : (m_cs.style & kStylePrefixTitle)           ? documentTitle + L" - " + appTitle
                                                     : appTitle + L" - " + documentTitle;
    SetWindowTextW(m_window, caption.c_str());
}

std::vector<CommandTarget*> FrameWindow::Route() const
{
    std::vector<CommandTarget*> route;
    if (m_view) {
        route.push_back(m_view.get());
        if (m_view->GetDocument())
            route.push_back(m_view->GetDocument());
    }
    route.push_back(const_cast<FrameWindow*>(this));
    route.push_back(Application::Instance());
    return route;
}

std::optional<bool> FrameWindow::IsEnabledOnRoute(int id) const
{
    for (auto* target : Route()) {
        if (auto enabled = target->IsEnabled(id))
            return enabled;
    }
    return std::nullopt;
}

void FrameWindow::RouteCommand(int id)
{
    for (auto* target : Route()) {
        if (target->OnCmdMsg(id))
            return;
    }
}

void FrameWindow::UpdateMenu(MenuHandle popup)
{
    for (int item = 0; item < GetMenuItemCount(popup); ++item) {
        UINT const id = GetMenuItemID(popup, item);
        if (id == 0 || id == static_cast<UINT>(-1) || IsRecentFileId(id))
            continue;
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
    while (position < GetMenuItemCount(popup) && IsRecentFileId(GetMenuItemID(popup, position)))
        DeleteMenu(popup, static_cast<UINT>(position), MF_BYPOSITION);
    auto const& recent = Application::Instance()->RecentFiles();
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

bool FrameWindow::HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
    std::intptr_t& result)
{
    switch (message) {
    case WM_NCCREATE:
        m_window = window;
        return false;
    case WM_CREATE:
        // The view is made inside the frame's creation; its own creation shows the help text.
        result = m_view && m_view->Create(window, m_document) ? 0 : -1;
        return true;
    case WM_SIZE:
        if (m_view && m_view->Handle())
            MoveWindow(m_view->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return true;
    case WM_SETFOCUS:
        if (m_view && m_view->Handle())
            SetFocus(m_view->Handle());
        return true;
    case WM_COMMAND:
        // Menus and accelerators; controls have none here.
        if (lParam == 0) {
            RouteCommand(LOWORD(wParam));
            return true;
        }
        return false;
    case WM_INITMENUPOPUP:
        UpdateMenu(reinterpret_cast<HMENU>(wParam));
        UpdateRecentFileMenu();
        return true;
    case WM_DESTROY:
        PostQuitMessage(0);
        return true;
    case WM_NCDESTROY:
        m_window = nullptr;
        return false;
    default:
        return false;
    }
}

}
