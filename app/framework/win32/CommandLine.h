#pragma once

#include <string>
#include <vector>

namespace tarvik {

// This process's arguments after the program name, split as Windows splits them, UTF-8.
std::vector<std::string> ProcessArguments();

struct CommandLineInfo;

// The command line's help in the user's language (the translator installed), UTF-8.
std::string UsersHelp();
// The box that tells what was wrong with the command line (UsersError), in the user's language.
std::string UsersErrorBox(CommandLineInfo const& info);

}
