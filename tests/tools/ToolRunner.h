#pragma once

#include <QJsonObject>

#include <string>

namespace tarvik {

struct ToolRun {
    int status { -1 };
    std::string out {};
    std::string err {};
};

// Runs the built tarvik-strategy with `arguments` (shell words) and collects its output.
ToolRun RunTool(std::string const& arguments);
// The same with standard output sent to `target` (then `out` stays empty).
ToolRun RunToolInto(std::string const& arguments, std::string const& target);

// A scratch directory for this test program, removed at exit.
std::string ScratchPath(std::string const& name);
void WriteFile(std::string const& path, std::string const& bytes);
std::string ReadFile(std::string const& path);

QJsonObject ParseJson(std::string const& text);

}
