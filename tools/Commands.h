#pragma once

#include <CLI/CLI.hpp>

namespace tarvik {

// Each adds one subcommand whose callback does the work; failures are thrown (CommandError.h).
void AddSolveCommand(CLI::App& app);
void AddEvaluateCommand(CLI::App& app);
void AddSimulateCommand(CLI::App& app);
void AddExportCommand(CLI::App& app);
void AddPlotCommand(CLI::App& app);
void AddRenderCommand(CLI::App& app);

// Shared options.
void AddPositionsOption(CLI::App& command, int& positions);
void AddJsonFlag(CLI::App& command, bool& json);

// "WxH" with both sides within 1..kMaxImageSide.
struct ImageSize {
    int width { 0 };
    int height { 0 };
};
inline constexpr int kMaxImageSide = 16384;
void AddSizeOption(CLI::App& command, ImageSize& size, char const* description);

}
