#pragma once

#include <string>

namespace tarvik {

// A path as the wide file functions take it: one as long as MAX_PATH or longer becomes the
// extended form of its full path (\\?\C:\... or \\?\UNC\server\...), which has no such limit on any
// Windows, with or without the system's long-path setting; a shorter one is left as it is.
std::wstring WidePath(std::string const& utf8);

// The folder that holds `path` (the extended form kept), "." for a bare name.
std::wstring FolderOf(std::wstring const& path);

// The errno value that stands for a Win32 error, so that messages read as on Linux.
int ErrnoOf(unsigned long win32Error);

}
