#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// The program's texts are UTF-8; Windows takes UTF-16. Invalid input becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}
