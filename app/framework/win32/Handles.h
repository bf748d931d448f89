#pragma once

// Window handles without <windows.h>, whose macros (PS_SOLID, MulDiv, ...) would take the scene's
// names in the files that include both. The same types <windows.h> declares.
struct HWND__;
struct HINSTANCE__;
struct HACCEL__;
struct HMENU__;

namespace tarvik {

using WindowHandle = HWND__*;
using ModuleHandle = HINSTANCE__*;
using AcceleratorHandle = HACCEL__*;
using MenuHandle = HMENU__*;

// The program's own module, whose resources the framework loads.
ModuleHandle ResourceModule();

}
