#pragma once

// One place for the version: the program, the Windows version block and the package read it.
#define TARVIK_VERSION_MAJOR 1
#define TARVIK_VERSION_MINOR 0
#define TARVIK_VERSION_PATCH 0
#define TARVIK_VERSION_BUILD 1
#define TARVIK_VERSION_STRING "1.0.0.1"
