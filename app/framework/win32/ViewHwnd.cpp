#include "app/framework/win32/ViewHwnd.h"

#include "app/framework/win32/Window.h"
#include "scene/Layout.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

#include <windowsx.h>

#include <memory>

namespace tarvik {

namespace {

// The child id of a frame's first (here only) pane.
constexpr int kFirstPaneId = 0xE900;

void RegisterViewClass()
{
    WNDCLASSEXW windowClass {};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = PeerProcedure<ViewHwnd>;
    windowClass.lpszClassName = ViewHwnd::kWindowClass;
    RegisterOnce(windowClass);
}

void ShowImage(HDC dc, PixelImage const& image)
{
    if (image.IsEmpty())
        return;
    // The client image, top row first, 32 bits a pixel as GDI reads it.
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.Width();
    info.bmiHeader.biHeight = -image.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(image.Width()), static_cast<DWORD>(image.Height()), 0, 0, 0,
        static_cast<UINT>(image.Height()), image.Data(), &info, DIB_RGB_COLORS);
}

// A length in pixels as whole units, the last one partly outside when the scale leaves it so.
int UnitsCovering(int pixels, double scale)
{
    return pixels <= 0 ? 0 : UnitOf(pixels - 1, scale) + 1;
}

constexpr KeyName kKeys[] {
    { VK_SPACE, KeyCode::Space },
    { VK_RETURN, KeyCode::Return },
    { VK_ADD, KeyCode::Plus },
    // The key of "=" and "+" on US keyboards, of "+" on many others.
    { VK_OEM_PLUS, KeyCode::Equal },
    { VK_SUBTRACT, KeyCode::Minus },
    { VK_OEM_MINUS, KeyCode::Minus },
    { VK_UP, KeyCode::Up },
    { VK_DOWN, KeyCode::Down },
    { VK_LEFT, KeyCode::Left },
    { VK_RIGHT, KeyCode::Right },
    { VK_HOME, KeyCode::Home },
    { VK_END, KeyCode::End },
};

bool IsDown(int key)
{
    return GetKeyState(key) < 0;
}

// Bit 30 of a key message: the key was down before this message.
constexpr std::intptr_t kRepeatBit = 1 << 30;

}

ViewHwnd::ViewHwnd(View& view)
    : ViewPeer(view)
    , m_dpi(ScreenDpiY())
{
}

std::unique_ptr<ViewPeer> MakeViewPeer(View& view)
{
    return std::make_unique<ViewHwnd>(view);
}

ViewHwnd& WindowOf(View& view)
{
    return static_cast<ViewHwnd&>(view.Peer());
}

bool ViewHwnd::Create(WindowHandle parent)
{
    RegisterViewClass();
    RECT client {};
    GetClientRect(parent, &client);
    // The frame's border for its view becomes a sunken client edge.
    HWND const window = CreateWindowExW(WS_EX_CLIENTEDGE, kWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0,
        client.right, client.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstPaneId)),
        ResourceModule(), this);
    return window != nullptr;
}

void ViewHwnd::SetDpi(int dpi)
{
    int const before = TextDpiFor(m_dpi);
    m_dpi = dpi;
    if (TextDpiFor(dpi) == before)
        return;
    // The texts at their true size: a unit is the scale's pixels.
    Shown().Client().SetDpiY(TextDpiFor(dpi));
    Shown().Invalidate(true);
}

ViewPeer::Screen ViewHwnd::ScreenShown() const
{
    return { SceneScaleForDpi(m_dpi), TextDpiFor(m_dpi) };
}

std::pair<int, int> ViewHwnd::ClientUnits() const
{
    if (!m_window)
        return { 0, 0 };
    RECT client {};
    GetClientRect(m_window, &client);
    double const scale = Shown().Client().Scale();
    return { UnitsCovering(client.right, scale), UnitsCovering(client.bottom, scale) };
}

void ViewHwnd::NotifyDescriptionChanged()
{
    if (m_window) {
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
        NotifyButtonsChanged();
    }
}

bool ViewHwnd::KeyDown(std::uintptr_t key, std::intptr_t lParam)
{
    bool const shift = IsDown(VK_SHIFT);
    if (key == VK_TAB) {
        // With no other control in the frame, the focus comes round to the view again: as if
        // it arrived, so the keyboard is never held in the scene.
        if (!IsDown(VK_CONTROL) && !DeliverTabKey(!shift))
            DeliverSetFocus(shift ? FocusCause::Backtab : FocusCause::Tab);
        return true;
    }
    KeyPress const press { KeyCodeIn(kKeys, static_cast<long long>(key)), shift, IsDown(VK_CONTROL) || IsDown(VK_MENU) || IsDown(VK_LWIN)
        || IsDown(VK_RWIN), (lParam & kRepeatBit) != 0 };
    return DeliverKeyDown(press);
}

void ViewHwnd::Repaint(Refresh refresh)
{
    if (!m_window)
        return;
    if (refresh != Refresh::Drawn) {
        InvalidateRect(m_window, nullptr, refresh == Refresh::Erase);
        return;
    }
    HDC const dc = GetDC(m_window);
    ShowImage(dc, Shown().Client().Image());
    ReleaseDC(m_window, dc);
}

void ViewHwnd::StartTimer(int id, int milliseconds)
{
    if (m_window)
        ::SetTimer(m_window, static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr);
}

void ViewHwnd::Paint()
{
    PAINTSTRUCT paint {};
    HDC const dc = BeginPaint(m_window, &paint);
    Shown().Paint();
    ShowImage(dc, Shown().Client().Image());
    EndPaint(m_window, &paint);
}

bool ViewHwnd::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result)
{
    switch (message) {
    case WM_CREATE:
        Shown().FitClient();
        result = DeliverCreate() ? 0 : -1;
        return true;
    case WM_ERASEBKGND:
        // The paint shows the whole client image, which an erase has already cleared to the
        // class's white; erasing the window as well would only flicker.
        result = 1;
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_SIZE:
        Shown().FitClient();
        return false;
    case WM_LBUTTONDOWN:
        // A click gives the view the focus first, as it does on the desktop.
        if (GetFocus() != m_window) {
            m_focusCause = FocusCause::Pointer;
            SetFocus(m_window);
        }
        DeliverPointer(Pointer::Down, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return false;
    case WM_MOUSEMOVE:
        DeliverPointer(Pointer::Move, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return false;
    case WM_LBUTTONUP:
        DeliverPointer(Pointer::Up, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return false;
    case WM_LBUTTONDBLCLK:
        DeliverPointer(Pointer::DoubleClick, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return false;
    case WM_KEYDOWN:
        return KeyDown(wParam, lParam);
    case WM_SETFOCUS:
        DeliverSetFocus(m_focusCause);
        m_focusCause = FocusCause::Returned;
        return false;
    case WM_KILLFOCUS:
        // Only the frame's other windows (none here) would take it for good: a box, a menu or
        // another program has it for a while.
        DeliverKillFocus(false);
        return false;
    case WM_TIMER:
        DeliverTimer(static_cast<int>(wParam));
        return true;
    case WM_GETOBJECT:
        // Screen readers: the client object, when one is installed.
        result = AnswerGetObject(wParam, lParam);
        return result != 0;
    default:
        return false;
    }
}

}
