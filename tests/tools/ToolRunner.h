#pragma once

#include <QJsonObject>

#include <string>

namespace tarvik {

struct ToolRun {
    int status { -1 };
    std::string out {};
    std::string err {};
};

// Runs the built tarvik-strategy with `arguments` (shell words) and collects its output. A run
// that hangs is stopped after its time limit and fails with status 124 (timeout's).
ToolRun RunTool(std::string const& arguments);
// The same with standard output sent to `target` (then `out` stays empty).
ToolRun RunToolInto(std::string const& arguments, std::string const& target);
// Far longer than any run takes, even on a busy machine.
inline constexpr int kDefaultTimeLimit = 300;
// The same in the folder `directory` (the test's own when empty), stopped after `timeLimit` seconds.
ToolRun RunToolIn(std::string const& directory, std::string const& arguments, int timeLimit = kDefaultTimeLimit);
// The same in the locale `lang` (LANG; LC_ALL, LC_MESSAGES and LANGUAGE unset). The others run in
// kToolLanguage, whatever the tests' own locale.
inline constexpr char const* kToolLanguage = "C.UTF-8";
ToolRun RunToolInLanguage(std::string const& lang, std::string const& arguments);

// A scratch directory for this test program, removed at exit.
std::string ScratchPath(std::string const& name);
void WriteFile(std::string const& path, std::string const& bytes);
std::string ReadFile(std::string const& path);

QJsonObject ParseJson(std::string const& text);

}

#include <vector>

namespace tarvik {

struct TerminalRun {
    // The exit status, or -1 when a signal ended the tool.
    int status { -1 };
    // Standard output and standard error together, as the terminal got them.
    std::string output {};
};

// Runs the built tarvik-strategy on a pseudo-terminal with TARVIK_PROGRESS_DELAY=0, so that any
// progress shows at once. With `interruptOn`, sends one SIGINT (Ctrl+C) once the output holds it.
// The terminal's type is `term` (TERM).
TerminalRun RunToolOnTerminal(std::vector<std::string> const& arguments, std::string const& interruptOn = {},
    std::string const& term = "xterm");

}
