#pragma once

#include "app/framework/win32/Handles.h"

#include <windows.h>

#include <cstdint>

namespace tarvik {

// The window procedure of windows that a `Peer` (ViewHwnd, FrameHwnd) carries, given as the
// creation parameter: the peer's Window() is the window from its first message to its last, the
// peer's HandleMessage answers what it handles, the default procedure the rest.
template <class Peer>
LRESULT CALLBACK PeerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Peer*>(reinterpret_cast<CREATESTRUCTW const*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        created->Window() = window;
    }
    auto* peer = reinterpret_cast<Peer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    std::intptr_t result = 0;
    if (peer && peer->HandleMessage(message, wParam, lParam, result))
        return result;
    if (peer && message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        peer->Window() = nullptr;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers a window class of the program's once, with the arrow cursor and the white of the
// system's windows behind it; `windowClass` gives the rest.
void RegisterOnce(WNDCLASSEXW windowClass);

}
