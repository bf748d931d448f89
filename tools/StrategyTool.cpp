/*
 * Builds the command line, runs the chosen subcommand and turns its outcome into an exit status.
 * The subcommands' callbacks run inside app.parse, so the handlers around that call take both
 * parsing errors and failures of the commands themselves.
 */
#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/HelpFormatter.h"
#include "tools/StrategyTool.h"
#include "tools/ToolLanguage.h"

#include "res/Version.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace tarvik {

int RunStrategyTool(int argc, char** argv)
{
    // Comes first, so that texts translated while the app is being built already go through the
    // installed translator.
    InstallToolLanguage();
    CLI::App app { "Compute, evaluate, simulate, export, plot and render Tarvik strategies", "tarvik-strategy" };
    // Before the subcommands, which take the formatter over from here.
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", "tarvik-strategy " TARVIK_VERSION_TEXT, "Print the version and exit");
    app.require_subcommand(1);
    AddSolveCommand(app);
    AddEvaluateCommand(app);
    AddSimulateCommand(app);
    AddExportCommand(app);
    AddPlotCommand(app);
    AddRenderCommand(app);

    // CLI11 would only say that a subcommand is required; name the word it did not know.
    if (argc > 1 && argv[1][0] != '-') {
        try {
            app.get_subcommand(argv[1]);
        } catch (CLI::OptionNotFound const&) {
            std::fprintf(stderr, "tarvik-strategy: unknown subcommand '%s' (see --help)\n", argv[1]);
            return kExitUsage;
        }
    }

    try {
        app.parse(argc, argv);
    } catch (CLI::Success const& e) {
        // CLI11 throws Success for --help and --version. It derives from ParseError, so its
        // handler must come first, or help would end as a usage error.
        return app.exit(e);
    } catch (CLI::ParseError const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s (see --help)\n", e.what());
        return kExitUsage;
    } catch (UsageError const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s (see --help)\n", e.what());
        return kExitUsage;
    } catch (CommandInterrupted const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s\n", e.what());
        return kExitInterrupted;
    } catch (std::exception const& e) {
        std::fprintf(stderr, "tarvik-strategy: %s\n", e.what());
        return kExitFailure;
    }
    // Reached only when the subcommand's callback returned normally.
    return 0;
}

}
