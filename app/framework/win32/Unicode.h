#pragma once

#include "world/Utf16.h"

#include <string>
#include <string_view>

namespace tarvik {

// The program's texts are UTF-8; Windows takes UTF-16. Invalid input becomes U+FFFD.
inline std::wstring Widen(std::string_view utf8) { return Utf16Of<wchar_t>(utf8); }
inline std::string Narrow(std::wstring_view wide) { return Utf8Of(wide); }

}
