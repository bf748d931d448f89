#pragma once

#include <string>
#include <vector>

namespace tarvik {

// This process's arguments after the program name, split as Windows splits them, UTF-8.
std::vector<std::string> ProcessArguments();

}
