#include "tools/CommandError.h"
#include "tools/Commands.h"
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
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

constexpr double kMinTolerance = 1e-12;
constexpr double kMaxTolerance = 1.0;

struct SolveOptions {
    std::string output {};
    int positions { kPositions };
    double tolerance { 1e-9 };
    bool json { false };
};

// Writes next to `path` first and replaces it only once the world's reader gives back the same
// strategy, so a failure leaves any earlier file as it was.
void WriteVerified(std::string const& path, std::string const& text, std::vector<std::int32_t> const& table, int positions)
{
    std::string temporary = path + ".XXXXXX";
    int const descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        throw CommandFailure(FileErrorText(path, errno));
    auto const discard = [&] { std::remove(temporary.c_str()); };
    // mkstemp makes the file private; give it the permissions a plain fopen would.
    mode_t const mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    FileHandle out(fdopen(descriptor, "wb"));
    if (!out) {
        close(descriptor);
        discard();
        throw CommandFailure(FileErrorText(path, errno));
    }
    bool const written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    if (!written || std::fclose(out.release()) != 0) {
        int const error = errno;
        discard();
        throw CommandFailure(FileErrorText(path, error));
    }

    std::vector<std::int32_t> decoded(table.size());
    int incompleteRow = 0;
    {
        FileHandle in(std::fopen(temporary.c_str(), "rb"));
        if (!in) {
            int const error = errno;
            discard();
            throw CommandFailure(FileErrorText(path, error));
        }
        incompleteRow = ReadStrategyTable(in.get(), decoded.data(), positions);
    }
    CellPair const difference = FirstStrategyDifference(table.data(), decoded.data(), positions);
    if (incompleteRow != 0 || difference.a >= 0) {
        discard();
        if (incompleteRow != 0)
            throw CommandFailure(path + ": the table did not survive reading back: row " + std::to_string(incompleteRow) + " reads as incomplete");
        throw CommandFailure(path + ": the table did not survive reading back: beans " + std::to_string(difference.a) + " and "
            + std::to_string(difference.b) + " decode to threshold " + std::to_string(decoded[CellIndex(positions, difference.a, difference.b)])
            + " instead of " + std::to_string(table[CellIndex(positions, difference.a, difference.b)]));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int const error = errno;
        discard();
        throw CommandFailure(FileErrorText(path, error));
    }
}

void RunSolve(SolveOptions const& options)
{
    IterationOptions iteration;
    iteration.positions = options.positions;
    iteration.tolerance = options.tolerance;
    auto const start = std::chrono::steady_clock::now();
    Solution solution;
    {
        ProgressLine progress(options.json);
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

    if (!options.output.empty()) {
        EncodedTable const encoded = EncodeStrategyTable(solution.table.data(), options.positions);
        if (encoded.status == EncodedTable::NotRepresentable)
            throw CommandFailure(options.output + ": row " + std::to_string(encoded.failedRow) + " needs a step that no character can carry");
        WriteVerified(options.output, encoded.text, solution.table, options.positions);
        report.Add("output", options.output);
        report.Add("encoding", std::string(encoded.status == EncodedTable::PlainDigits ? "digits" : "printable"));
    }
    report.Print(options.json);
}

}

void AddSolveCommand(CLI::App& app)
{
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command = app.add_subcommand("solve", "Compute the table with the least long-run mean steps per bean");
    command->add_option("-o,--output", options->output, "Write the table to FILE in the solution format")->type_name("FILE");
    AddPositionsOption(*command, options->positions);
    command->add_option("--tolerance", options->tolerance, "Stop when the mean is known to within this")
        ->check(CLI::Range(kMinTolerance, kMaxTolerance))
        ->capture_default_str();
    AddJsonFlag(*command, options->json);
    command->callback([options] { RunSolve(*options); });
}

}
