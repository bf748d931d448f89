/*
 * Computes the strategy table for the solve subcommand and, when asked, writes it in the solution
 * format. The callback given to CLI11 passes the parsed options to RunSolve, which sets up the
 * output, runs the solver, gathers the figures and encodes the table. The encoded text reaches the
 * output only after VerifyEncoding has decoded it to the same strategy. Failures leave as
 * exceptions, and the figures are printed last, so a failed write prints none.
 */
#include "tools/CommandError.h"
#include "tools/FileAccess.h"
#include "tools/Commands.h"
#include "tools/Options.h"
#include "tools/OutputFile.h"
#include "tools/ProgressLine.h"
#include "tools/Report.h"
#include "tools/TableFile.h"

#include "solver/Iterate.h"
#include "solver/SolutionEncoding.h"
#include "world/Geometry.h"
#include "world/StrategyTable.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace tarvik {

namespace {

// The initial values are the defaults: CLI11 writes into these fields during parsing, and a field
// whose option is absent keeps its value.
struct SolveOptions {
    std::string output {};
    int positions { kPositions };
    double tolerance { 1e-9 };
    bool json { false };
};

// The text must give back the same strategy through the world's own reader before any file is
// touched; a failure names the file that was to be written.
void VerifyEncoding(std::string const& path, std::string const& text, std::vector<std::int32_t> const& table, int positions)
{
    std::vector<std::int32_t> decoded(table.size());
    int incompleteRow = 0;
    {
        // On POSIX the stream reads the caller's string in place, so `text` must outlive the
        // handle.
        FileHandle in = OpenTextForReading(text);
        if (!in)
            throw CommandFailure(FileErrorText(path, errno));
        incompleteRow = ReadStrategyTable(in.get(), decoded.data(), positions);
    }
    if (incompleteRow != 0)
        throw CommandFailure(path + ": the table did not survive reading back: row " + std::to_string(incompleteRow) + " reads as incomplete");
    // A negative `a` means that no cell differs; otherwise the pair locates the same cell in both
    // tables for the message.
    CellPair const difference = FirstStrategyDifference(table.data(), decoded.data(), positions);
    if (difference.a >= 0)
        throw CommandFailure(path + ": the table did not survive reading back: beans " + std::to_string(difference.a) + " and "
            + std::to_string(difference.b) + " decode to threshold " + std::to_string(decoded[CellIndex(positions, difference.a, difference.b)])
            + " instead of " + std::to_string(table[CellIndex(positions, difference.a, difference.b)]));
}

void RunSolve(SolveOptions const& options)
{
    // Set up before the solve, so that whatever its constructor rejects fails ahead of the long
    // computation. It stays empty without an output path.
    std::optional<OutputFile> output;
    if (!options.output.empty())
        output.emplace(options.output);
    IterationOptions iteration;
    iteration.positions = options.positions;
    iteration.tolerance = options.tolerance;
    auto const start = std::chrono::steady_clock::now();
    Solution solution;
    {
        ProgressLine progress(options.json);
        // The callback refers to `progress`, so the solver must return before this scope ends,
        // although `iteration` itself lives on.
        iteration.progress = [&](int sweeps, double lower, double upper) {
            if (progress.Due())
                progress.Show(SweepProgressText("solve", sweeps, lower, upper));
        };
        solution = SolveStrategy(iteration);
    }
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!solution.iteration.converged)
        throw CommandFailure("no convergence to tolerance " + NumberText(options.tolerance) + " within " + std::to_string(solution.iteration.iterations)
            + " sweeps, the span stuck at " + NumberText(solution.iteration.Span()) + "; try a larger --tolerance");

    Report report;
    report.Add("positions", options.positions);
    report.Add("mean_steps_per_bean", solution.iteration.Mean());
    report.AddInterval("bounds", solution.iteration.lower, solution.iteration.upper);
    report.Add("iterations", solution.iteration.iterations);
    report.Add("seconds", seconds);

    if (output) {
        // A cell is stored as one character holding its step from a neighbour, so a single step
        // outside the range of characters makes the whole table unwritable.
        EncodedTable const encoded = EncodeStrategyTable(solution.table.data(), options.positions);
        if (encoded.status == EncodedTable::NotRepresentable)
            throw CommandFailure(options.output + ": row " + std::to_string(encoded.failedRow) + " needs a step that no character can carry");
        VerifyEncoding(options.output, encoded.text, solution.table, options.positions);
        output->Write(encoded.text);
        report.Add("output", options.output);
        // NotRepresentable has already thrown, so whatever is not PlainDigits counts as printable.
        report.Add("encoding", std::string(encoded.status == EncodedTable::PlainDigits ? "digits" : "printable"));
    }
    // With the table on standard output the figures go beside it, on standard error.
    report.Print(options.json, output && output->IsStandardOutput() ? stderr : stdout);
}

}

void AddSolveCommand(CLI::App& app)
{
    // The callback keeps a copy of this pointer, so the fields that the options refer to survive
    // the return from this function.
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command = app.add_subcommand("solve", "Compute the table with the least long-run mean steps per bean");
    AddOutputOption(*command, options->output, "Write the table to FILE in the solution format (- for standard output, the figures then on standard error)");
    AddPositionsOption(*command, options->positions);
    AddToleranceOption(*command, options->tolerance);
    AddJsonFlag(*command, options->json);
    command->callback([options] { RunSolve(*options); });
}

}
