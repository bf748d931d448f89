#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace tarvik {

// The options that several subcommands share.
void AddPositionsOption(CLI::App& command, int& positions);
void AddJsonFlag(CLI::App& command, bool& json);

// "WxH" with both sides within 1..kMaxImageSide.
struct ImageSize {
    int width { 0 };
    int height { 0 };
};
inline constexpr int kMaxImageSide = 16384;
void AddSizeOption(CLI::App& command, ImageSize& size, char const* description);

// The FILE argument that names a table ("-" for standard input).
CLI::Option* AddTableArgument(CLI::App& command, std::string& file,
    char const* description = "Table in the solution format, - for standard input");

// --tolerance X: how closely the mean must be known. Every table's evaluation and the solve reach
// the whole range; a number outside it, NaN or infinity is a usage error.
inline constexpr double kMinTolerance = 1e-10;
inline constexpr double kMaxTolerance = 1.0;
void AddToleranceOption(CLI::App& command, double& tolerance);

// -o/--output FILE; "-" stands for standard output (OutputFile.h says how FILE is written).
CLI::Option* AddOutputOption(CLI::App& command, std::string& output, char const* description, char const* typeName = "FILE");

}
