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

// The optimum's sweeps go this much beyond where the Bellman operator points, once the first
// ones have brought the values near: the chain forgets at about 0.6 a sweep (a bean left lying
// at the end of the line), over-relaxing brings that to about 0.4. Tables are evaluated with
// plain sweeps, as their chains may not allow it.
constexpr double kRelaxation = 1.4;
constexpr int kPlainSweeps = 0;
// Relaxation is dropped for good if the span grows this many sweeps in a row.
constexpr int kGrowingSweeps = 3;

SweepRange Sweep(IterationOptions const& options, ValueTable const& values, std::int32_t const* table, SweepUpdate update, bool mirrored, ValueTable& next)
{
    if (options.sweep == SweepKind::Fast)
        return SweepValues(options.positions, values, table, update, mirrored, next);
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
    // Zeros, and so every sweep of them towards the optimum, are symmetric.
    bool const mirrored = optimum && IsMirrored(positions, result.values);
    double bestSpan = std::numeric_limits<double>::infinity();
    int bestIteration = 0;
    SweepUpdate update;
    bool relaxing = optimum;
    int growing = 0;
    double lastSpan = std::numeric_limits<double>::infinity();

    while (result.iterations < options.maxIterations) {
        SweepRange const range = Sweep(options, result.values, table, update, mirrored, next);
        ++result.iterations;
        result.lower = range.lower;
        result.upper = range.upper;
        double const span = range.upper - range.lower;
        if (options.progress)
            options.progress(result.iterations, range.lower, range.upper);
        bool const stop = options.observe && options.observe({ result.iterations, range.lower, range.upper, &result.values }) == SweepVerdict::Stop;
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
        growing = span > lastSpan ? growing + 1 : 0;
        lastSpan = span;
        if (growing >= kGrowingSweeps && update.relaxation > 1.0)
            relaxing = false;
        // The values move by about the mean each sweep; taking it off keeps them small.
        update.relaxation = relaxing && result.iterations >= kPlainSweeps ? kRelaxation : 1.0;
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

IterationResult EvaluateStrategy(IterationOptions const& options, std::int32_t const* table)
{
    // Most tables' chains mix fast and value iteration is done in a few dozen sweeps with three
    // value tables of memory. Once the span's rate of shrinking says that it would take many more,
    // the Poisson solver goes on from where it stands.
    constexpr int kRateWindow = 8;
    constexpr int kValueIterationBudget = 150;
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
        return sweeps + remaining <= kValueIterationBudget ? SweepVerdict::Continue : SweepVerdict::Stop;
    };
    IterationResult iterated = IterateValues(probe, table);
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
