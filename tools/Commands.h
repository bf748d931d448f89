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

}
