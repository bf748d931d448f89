#pragma once

// One place for the version: the program, the Windows version block and the package read it.
#define TARVIK_VERSION_MAJOR 1
#define TARVIK_VERSION_MINOR 0
#define TARVIK_VERSION_PATCH 0
#define TARVIK_VERSION_BUILD 1
#define TARVIK_VERSION_STRING "1.0.0.1"
// The release as the About box names it ("Tarvik，1.0 版"); the four parts above are its build.
#define TARVIK_RELEASE_STRING "1.0"
// What --version prints after the program's name: the release, then its build.
#define TARVIK_VERSION_TEXT TARVIK_RELEASE_STRING " (" TARVIK_VERSION_STRING ")"
