/*
 * Provides option helpers for the subcommands and the process's entry point. The helpers tie
 * options to the caller's variables, which CLI11 fills during app.parse. The chosen subcommand's
 * callback runs within that same call, and main maps whatever it throws to an exit status.
 */
#include "tools/CommandError.h"
#include "tools/Commands.h"

#include "solver/BeanChain.h"
#include "world/Geometry.h"

#include <cstdio>
#include <exception>
#include <string>

namespace tarvik {

// The default shown in the help is taken from `positions` at the time of this call, so the
// variable must hold it beforehand.
void AddPositionsOption(CLI::App& command, int& positions)
{
    command.add_option("--positions", positions, "Number of positions on the line")
        ->check(CLI::Range(kMinPositions, kMaxPositions))
        ->capture_default_str();
}

void AddJsonFlag(CLI::App& command, bool& json)
{
    command.add_flag("--json", json, "Print the figures as one JSON object");
}

// `size` is captured by reference and must stay alive until parsing is over.
void AddSizeOption(CLI::App& command, ImageSize& size, char const* description)
{
    command.add_option_function<std::string>(
               "--size",
               [&size](std::string const& text) {
                   int width = 0;
                   int height = 0;
                   // Catches trailing text: "800x600" fills two fields and passes, "800x600px"
                   // fills three and "800" only one, so both are refused.
                   char extra = 0;
                   if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width < 1
                       || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
                       throw CLI::ValidationError("--size", "expected WxH with sides 1.." + std::to_string(kMaxImageSide) + ", got '" + text + "'");
                   // Assigned only after the checks, so a refused text leaves the earlier size in
                   // place.
                   size = { width, height };
               },
               description)
        ->type_name("WxH")
        ->default_str(std::to_string(size.width) + "x" + std::to_string(size.height));
}

}

int main(int argc, char** argv)
{
    CLI::App app { "Compute, evaluate, simulate, export, plot and render Tarvik strategies", "tarvik-strategy" };
    app.require_subcommand(1);
    tarvik::AddSolveCommand(app);
    tarvik::AddEvaluateCommand(app);
    tarvik::AddSimulateCommand(app);
    tarvik::AddExportCommand(app);
    tarvik::AddPlotCommand(app);
    tarvik::AddRenderCommand(app);

    // CLI11 would only say that a subcommand is required; name the word it did not know.
    if (argc > 1 && argv[1][0] != '-') {
        // Only looks the word up; nothing is parsed or run yet.
        try {
            app.get_subcommand(argv[1]);
        } catch (CLI::OptionNotFound const&) {
            std::fprintf(stderr, "tarvik-strategy: unknown subcommand '%s' (see --help)\n", argv[1]);
            return tarvik::kExitUsage;
        }
    }

    try {
        app.parse(argc, argv);
    } catch (CLI::Success const& e) {
        // Help requests arrive here as exceptions. Success is a kind of ParseError, so this
        // handler has to stand before the next one.
        return app.exit(e);
    } catch (CLI::ParseError const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s (see --help)\n", e.what());
        return tarvik::kExitUsage;
    } catch (tarvik::UsageError const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s (see --help)\n", e.what());
        return tarvik::kExitUsage;
    } catch (tarvik::CommandInterrupted const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s\n", e.what());
        return tarvik::kExitInterrupted;
    } catch (std::exception const& e) {
        // Handlers are tried in order, so this one gets the standard exceptions that the earlier
        // ones did not take.
        std::fprintf(stderr, "tarvik-strategy: %s\n", e.what());
        return tarvik::kExitFailure;
    }
    return 0;
}
