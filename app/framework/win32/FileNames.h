#pragma once

#include <string>

namespace tarvik {

// The full path of `path`, against the current folder.
std::wstring FullPathOf(std::wstring const& path);

// Whether two paths name the same file: the same file on disk when both exist, else the same
// full path, letters compared without case as Windows does.
bool SameFile(std::wstring const& a, std::wstring const& b);

}
