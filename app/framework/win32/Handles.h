#pragma once

// Window handles without <windows.h>, so that the framework's headers stay light: the same types
// <windows.h> declares.
#include <memory>

struct HWND__;
struct HINSTANCE__;
struct HACCEL__;
struct HMENU__;

namespace tarvik {

using WindowHandle = HWND__*;
using ModuleHandle = HINSTANCE__*;
using AcceleratorHandle = HACCEL__*;
using MenuHandle = HMENU__*;

// The window a peer carries, destroyed with the peer, which stops hearing it first. It reads as
// its handle.
class PeerWindow {
public:
    PeerWindow() = default;
    ~PeerWindow();
    PeerWindow(PeerWindow const&) = delete;
    PeerWindow& operator=(PeerWindow const&) = delete;

    PeerWindow& operator=(WindowHandle handle)
    {
        m_handle = handle;
        return *this;
    }
    operator WindowHandle() const { return m_handle; }

private:
    WindowHandle m_handle { nullptr };
};

// An accelerator table destroyed with its owner.
struct AcceleratorsDestroyer {
    void operator()(AcceleratorHandle table) const;
};
using OwnedAccelerators = std::unique_ptr<HACCEL__, AcceleratorsDestroyer>;

// The program's own module, whose resources the framework loads.
ModuleHandle ResourceModule();

}
