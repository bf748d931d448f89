#pragma once

// Window handles without <windows.h>, so that the framework's headers stay light: the same types
// <windows.h> declares.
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
