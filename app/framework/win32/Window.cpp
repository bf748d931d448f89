/*
 * Ends a peer's window and an accelerator table along with their owners, and registers a window
 * class unless its name is already known.
 */
#include "app/framework/win32/Window.h"

namespace tarvik {

PeerWindow::~PeerWindow()
{
    if (m_handle) {
        // Cleared first, so that the messages DestroyWindow sends find no peer and go to the
        // default procedure.
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        DestroyWindow(m_handle);
    }
}

void AcceleratorsDestroyer::operator()(AcceleratorHandle table) const
{
    DestroyAcceleratorTable(table);
}

void RegisterOnce(WNDCLASSEXW windowClass)
{
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(ResourceModule(), windowClass.lpszClassName, &existing))
        return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = ResourceModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassExW(&windowClass);
}

}
