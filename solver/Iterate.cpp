#include "solver/Iterate.h"
#include "solver/Evaluate.h"
#include "solver/Sweep.h"
#include "solver/SweepRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tarvik {

namespace {

// Sweeps go this much beyond where the Bellman operator points: the optimum's chain forgets at
// about 0.6 a sweep (a bean left lying at the end of the line), over-relaxing brings that to
// about 0.4; most tables' chains gain as much (the bundled table's evaluation takes 33 sweeps
// instead of 51).
constexpr double kRelaxation = 1.4;
// A chain with a mode that over-relaxing amplifies (one that swings from sweep to sweep) stops
// setting new least spans: relaxation is dropped for good after this many sweeps without one.
constexpr int kSweepsWithoutProgress = 3;

SweepRange Sweep(IterationOptions const& options, ValueTable const& values, std::int32_t const* table, SweepUpdate update, bool mirrored, ValueTable& next)
{
    if (options.sweep == SweepKind::Fast)
        return SweepValues(options.positions, values, table, update, mirrored, next, mirrored);
    SweepStraightforward(options.positions, values, table, next);
    SweepRange range;
    for (std::size_t i = 0; i < next.size(); ++i) {
        double const difference = next[i] - values[i];
        range.lower = std::min(range.lower, difference);
        range.upper = std::max(range.upper, difference);
        next[i] = values[i] + update.relaxation * difference - update.shift;
    }
    return range;
}

}

IterationResult IterateValues(IterationOptions const& options, std::int32_t const* table, ValueTable start)
{
    int const positions = options.positions;
    auto const cells = static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions);
    IterationResult result;
    if (start.size() == cells)
        result.values = std::move(start);
    else
        result.values.assign(cells, 0.0);
    ValueTable next(cells);
    bool const optimum = !table;
    // Zeros, and so every sweep of them towards the optimum or under a table that plays the same
    // reflected, are symmetric.
    bool const mirrored = options.sweep == SweepKind::Fast && IsMirrored(positions, result.values) && (optimum || IsMirrorTable(positions, table));
    double bestSpan = std::numeric_limits<double>::infinity();
    int bestIteration = 0;
    SweepUpdate update;
    bool relaxing = true;

    while (result.iterations < options.maxIterations) {
        SweepRange const range = Sweep(options, result.values, table, update, mirrored, next);
        ++result.iterations;
        result.lower = range.lower;
        result.upper = range.upper;
        double const span = range.upper - range.lower;
        if (options.progress)
            options.progress(result.iterations, range.lower, range.upper);
        bool stop = options.observe && options.observe({ result.iterations, range.lower, range.upper, &result.values }) == SweepVerdict::Stop;
        if (options.observeValues)
            options.observeValues(result.iterations, result.values);
        stop = stop || (options.keepGoing && !options.keepGoing(result.iterations, span));
        if (span < options.tolerance) {
            result.converged = true;
            break;
        }
        if (stop)
            break;
        if (span < bestSpan) {
            bestSpan = span;
            bestIteration = result.iterations;
        } else if (result.iterations - bestIteration >= options.stallIterations) {
            break;
        }
        if (result.iterations - bestIteration >= kSweepsWithoutProgress)
            relaxing = false;
        // The values move by about the mean each sweep; taking it off keeps them small.
        update.relaxation = relaxing ? kRelaxation : 1.0;
        update.shift = update.relaxation * (range.lower + range.upper) / 2.0;
        std::swap(result.values, next);
    }
    // Relative to state (0, 0), as the solver of Evaluate.h expects them.
    double const reference = result.values[0];
    for (double& value : result.values)
        value -= reference;
    return result;
}

Solution SolveStrategy(IterationOptions const& options)
{
    Solution solution;
    solution.iteration = IterateValues(options, nullptr);
    auto const cells = static_cast<std::size_t>(options.positions) * static_cast<std::size_t>(options.positions);
    solution.table.resize(cells);
    FillGreedyTable(options.positions, solution.iteration.values, solution.table.data());
    return solution;
}

IterationResult EvaluateStrategy(IterationOptions const& options, std::int32_t const* table, ValueTable start)
{
    // Most tables' chains mix fast and value iteration is done in a few dozen sweeps with three
    // value tables of memory. Once the span's rate of shrinking says that it would take many more,
    // the Poisson solver goes on from where it stands.
    constexpr int kRateWindow = 8;
    constexpr int kValueIterationBudget = 150;
    // What the Poisson solver costs in sweeps: its factorisation, then about this many sweeps per
    // tenfold narrower span. Value iteration hands over as soon as it would take more.
    constexpr double kPoissonSetupSweeps = 10.0;
    constexpr double kPoissonSweepsPerDecade = 4.0;
    std::vector<double> spans;
    // The caller's Stop ends every stage.
    bool stopped = false;
    IterationOptions watched = options;
    if (options.observe) {
        watched.observe = [&](SweepReport const& report) {
            stopped = stopped || options.observe(report) == SweepVerdict::Stop;
            return stopped ? SweepVerdict::Stop : SweepVerdict::Continue;
        };
    }
    IterationOptions probe = watched;
    probe.observe = [&](SweepReport const& report) {
        if (watched.observe && watched.observe(report) == SweepVerdict::Stop)
            return SweepVerdict::Stop;
        int const sweeps = report.sweeps;
        double const span = report.upper - report.lower;
        spans.push_back(span);
        if (sweeps <= kRateWindow)
            return SweepVerdict::Continue;
        double const rate = std::pow(span / spans[spans.size() - 1 - kRateWindow], 1.0 / kRateWindow);
        if (!(rate < 1.0))
            return sweeps < kValueIterationBudget ? SweepVerdict::Continue : SweepVerdict::Stop;
        double const remaining = std::log(options.tolerance / span) / std::log(rate);
        double const poisson = kPoissonSetupSweeps + kPoissonSweepsPerDecade * std::log10(span / options.tolerance);
        return sweeps + remaining <= kValueIterationBudget && remaining <= poisson ? SweepVerdict::Continue : SweepVerdict::Stop;
    };
    IterationResult iterated = IterateValues(probe, table, std::move(start));
    if (iterated.converged || stopped)
        return iterated;
    IterationResult solved = EvaluatePolicy(watched, table, std::move(iterated));
    if (solved.converged || stopped || solved.iterations >= options.maxIterations)
        return solved;
    // Rounding stopped the solver short of a very small tolerance: value iteration, whose sweeps
    // only contract, goes on from its values.
    IterationOptions rest = watched;
    rest.maxIterations = options.maxIterations - solved.iterations;
    IterationResult finished = IterateValues(rest, table, std::move(solved.values));
    finished.iterations += solved.iterations;
    return finished;
}

}
