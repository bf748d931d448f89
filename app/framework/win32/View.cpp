/*
 * Keeps the view's pixels in a client image and copies that image to a child window. Create passes
 * the object to CreateWindowExW, ViewProcedure stores it in the window's user data on WM_NCCREATE,
 * and from then on messages go to HandleMessage first. Invalidate and Resize only set pending
 * flags and ask for a paint; Paint does the drawing through OnDraw, then shows the image.
 * ShowClient copies the image without redrawing it. The stored pointer and m_window are both
 * cleared on WM_NCDESTROY, so neither outlives the window.
 */
#include "app/framework/win32/View.h"

#include "app/framework/win32/Document.h"
#include "res/Resource.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

#include <windowsx.h>

namespace tarvik {

namespace {

// The child id of a frame's first (here only) pane.
constexpr int kFirstPaneId = 0xE900;

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto const* create = reinterpret_cast<CREATESTRUCTW const*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null until WM_NCCREATE has stored the view, and again once the destructor has cleared it;
    // such messages get the default handling.
    auto* view = reinterpret_cast<View*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    std::intptr_t result = 0;
    if (view && view->HandleMessage(window, message, wParam, lParam, result))
        return result;
    // Reached because HandleMessage answers false for WM_NCDESTROY; a later message then finds no
    // view.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterViewClass()
{
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof existing;
    // A second view finds the class already registered and leaves it as it is.
    if (GetClassInfoExW(ResourceModule(), View::kWindowClass, &existing))
        return;
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ViewProcedure;
    windowClass.hInstance = ResourceModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = View::kWindowClass;
    RegisterClassExW(&windowClass);
}

// The client image, top row first, 32 bits a pixel as GDI reads it.
BITMAPINFO BitmapInfoOf(PixelImage const& image)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.Width();
    // A negative height tells GDI that the first row in memory is the top one; a positive one
    // would show the image upside down.
    info.bmiHeader.biHeight = -image.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void ShowImage(HDC dc, PixelImage const& image)
{
    if (image.IsEmpty())
        return;
    BITMAPINFO const info = BitmapInfoOf(image);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(image.Width()), static_cast<DWORD>(image.Height()), 0, 0, 0,
        static_cast<UINT>(image.Height()), image.Data(), &info, DIB_RGB_COLORS);
}

}

View::View()
{
    // No split panes: the pane commands are there and do nothing.
    MapCommand(ID_NEXT_PANE, [] {}, [] { return false; });
    MapCommand(ID_PREV_PANE, [] {}, [] { return false; });
}

View::~View()
{
    if (m_window) {
        // Cut the link first: DestroyWindow sends its messages synchronously, and they must not
        // reach a half-destroyed view.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

bool View::Create(WindowHandle parent, Document* document)
{
    RegisterViewClass();
    // Set before the window is made, since WM_CREATE, and with it OnCreate, runs inside
    // CreateWindowExW.
    m_document = document;
    RECT client {};
    GetClientRect(parent, &client);
    // The frame's border for its view becomes a sunken client edge.
    HWND const window = CreateWindowExW(WS_EX_CLIENTEDGE, kWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0,
        client.right, client.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstPaneId)),
        ResourceModule(), this);
    return window != nullptr;
}

bool View::OnCreate()
{
    m_client.SetDpiY(ScreenDpiY());
    return true;
}

void View::Invalidate(bool erase)
{
    m_drawPending = true;
    // An erase once asked for stays due: Invalidate(true) followed by Invalidate(false) still
    // clears the image at the next paint.
    m_erasePending = m_erasePending || erase;
    if (m_window)
        InvalidateRect(m_window, nullptr, erase);
}

void View::ShowClient()
{
    if (!m_window)
        return;
    HDC const dc = GetDC(m_window);
    ShowImage(dc, m_client.Image());
    ReleaseDC(m_window, dc);
}

void View::SetTimer(int id, int milliseconds)
{
    if (m_window)
        ::SetTimer(m_window, static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr);
}

void View::Paint()
{
    PAINTSTRUCT paint {};
    HDC const dc = BeginPaint(m_window, &paint);
    if (m_drawPending) {
        // Reset before OnDraw, so that an Invalidate called while drawing stays pending for the
        // next paint. When nothing is pending, as after another window has uncovered this one, the
        // old image is shown again.
        m_drawPending = false;
        if (m_erasePending)
            m_client.EraseWhite();
        m_erasePending = false;
        OnDraw();
    }
    ShowImage(dc, m_client.Image());
    EndPaint(m_window, &paint);
}

void View::Resize(int width, int height)
{
    // A size of zero keeps the last image, and an unchanged size keeps its buffer; the redraw is
    // asked for either way.
    if (width > 0 && height > 0 && (width != m_client.Width() || height != m_client.Height()))
        m_client.Resize(width, height);
    Invalidate(true);
}

bool View::HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result)
{
    // Signed coordinates: a low word of 0xFFFF is x = -1, left of the client area, not 65535.
    auto const point = [lParam] { return MousePoint { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }; };
    switch (message) {
    case WM_NCCREATE:
        m_window = window;
        // The default procedure must still see this message, as its answer lets the creation go
        // on.
        return false;
    case WM_CREATE: {
        RECT client {};
        GetClientRect(m_window, &client);
        // The image gets its size before OnCreate runs.
        Resize(client.right, client.bottom);
        // With -1 Windows destroys the window and CreateWindowExW returns null, so Create answers
        // false.
        result = OnCreate() ? 0 : -1;
        return true;
    }
    case WM_ERASEBKGND:
        // The paint shows the whole client image, which an erase has already cleared to the
        // class's white; erasing the window as well would only flicker.
        result = 1;
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_SIZE:
        // The width is in the low word and the height in the high one: 0x00C80140 is 320 by 200.
        Resize(LOWORD(lParam), HIWORD(lParam));
        return false;
    case WM_LBUTTONDOWN:
        OnLButtonDown(point());
        return false;
    case WM_MOUSEMOVE:
        OnMouseMove(point());
        return false;
    case WM_LBUTTONUP:
        OnLButtonUp(point());
        return false;
    case WM_TIMER:
        OnTimer(static_cast<int>(wParam));
        return true;
    case WM_NCDESTROY:
        // Keeps the destructor from destroying a window that went with its parent.
        m_window = nullptr;
        return false;
    default:
        return false;
    }
}

}
