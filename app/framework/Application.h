#pragma once

// The framework's Application for the platform the program is built for. The program's own classes use
// only what both have in common (app/framework/README.md lists it).
#if defined(_WIN32)
#include "app/framework/win32/Application.h"
#else
#include "app/framework/qt/Application.h"
#endif
