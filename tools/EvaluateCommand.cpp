/*
 * Computes how well a strategy table does: it loads the table or the midpoint rule, evaluates it
 * by repeated sweeps, on request also solves for the optimum with the same settings, and prints
 * one report. Parsing fills a shared options object that the callback reads when the command runs.
 * A run that does not converge throws before the report is printed.
 */
#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/Options.h"
#include "tools/ProgressLine.h"
#include "tools/Report.h"
#include "tools/TableFile.h"

#include "solver/Iterate.h"
#include "world/Geometry.h"

#include <memory>

namespace tarvik {

namespace {

struct EvaluateOptions {
    std::string file {};
    bool midpoint { false };
    TableRules rules {};
    int positions { kPositions };
    bool optimal { false };
    double tolerance { 1e-9 };
    bool json { false };
};

// Hands a converged result straight through, so a solver call can be wrapped where it is made.
IterationResult Converged(IterationResult result, char const* what)
{
    if (!result.converged)
        throw CommandFailure(std::string(what) + ": no convergence within " + std::to_string(result.iterations) + " sweeps");
    return result;
}

void RunEvaluate(EvaluateOptions const& options)
{
    std::vector<std::int32_t> const table = LoadTable(options.file, options.midpoint, options.positions, options.rules);
    IterationOptions iteration;
    iteration.positions = options.positions;
    iteration.tolerance = options.tolerance;

    // Declared outside the block so that the progress line is destroyed before the report is
    // printed.
    Report report;
    {
        ProgressLine progress(options.json);
        char const* stage = "evaluate";
        // Holds stage by reference: assigning it below relabels the sweeps of the second run.
        iteration.progress = [&](int sweeps, double lower, double upper) {
            if (progress.Due())
                progress.Show(SweepProgressText(stage, sweeps, lower, upper));
        };
        IterationResult const evaluation = Converged(EvaluateStrategy(iteration, table.data()), "evaluation");
        report.Add("positions", options.positions);
        report.Add("mean_steps_per_bean", evaluation.Mean());
        report.AddInterval("bounds", evaluation.lower, evaluation.upper);
        report.Add("iterations", evaluation.iterations);
        if (options.optimal) {
            stage = "optimum";
            IterationResult const optimum = Converged(IterateValues(iteration), "optimum");
            report.Add("optimal_mean_steps_per_bean", optimum.Mean());
            // Relative to the optimum: a mean of 110 against an optimum of 100 gives 10.
            report.Add("gap_percent", (evaluation.Mean() - optimum.Mean()) / optimum.Mean() * 100.0);
        }
    }
    report.Print(options.json);
}

}

void AddEvaluateCommand(CLI::App& app)
{
    // The callback's copy of the pointer keeps the options alive after this function returns,
    // while the parser writes into the same object.
    auto options = std::make_shared<EvaluateOptions>();
    CLI::App* command = app.add_subcommand("evaluate", "Exact long-run mean steps per bean of a table (policy evaluation)");
    AddTableArgument(*command, options->file);
    command->add_flag("--midpoint", options->midpoint, "Evaluate the midpoint rule instead of a file");
    AddTableRulesOptions(*command, options->rules);
    AddPositionsOption(*command, options->positions);
    command->add_flag("--optimal", options->optimal, "Also compute the optimum and the gap in percent");
    AddToleranceOption(*command, options->tolerance);
    AddJsonFlag(*command, options->json);
    command->callback([options] { RunEvaluate(*options); });
}

}
