#pragma once

// The framework's Document for the platform the program is built for. The program's own classes use
// only what both have in common (app/framework/README.md lists it).
#if defined(_WIN32)
#include "app/framework/win32/Document.h"
#else
#include "app/framework/qt/Document.h"
#endif
