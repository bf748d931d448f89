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

// -o/--output FILE; "-" stands for standard output (OutputFile.h says how FILE is written).
CLI::Option* AddOutputOption(CLI::App& command, std::string& output, char const* description, char const* typeName = "FILE");

}
