#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the program was asked to do on its command line: nothing (a new document), a file to
// open, and --seed N for a reproducible session.
struct CommandLineInfo {
    enum class Action { Run, Error };

    Action action { Action::Run };
    std::wstring fileName;
    std::optional<std::uint32_t> seed;
    std::wstring error;
};

// `arguments` without the program name. Never exits; the caller acts on `action`.
CommandLineInfo ParseCommandLine(std::vector<std::wstring> const& arguments);

// This process's arguments after the program name, split as Windows splits them.
std::vector<std::wstring> ProcessArguments();

}
