#include "solver/Iterate.h"
#include "solver/Evaluate.h"
#include "solver/Sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tarvik {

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
    double bestSpan = std::numeric_limits<double>::infinity();
    int bestIteration = 0;

    while (result.iterations < options.maxIterations) {
        if (options.sweep == SweepKind::Fast)
            SweepFast(positions, result.values, table, next);
        else
            SweepStraightforward(positions, result.values, table, next);
        ++result.iterations;

        // One pass: the Bellman difference's range, and the new values made relative to state
        // (0, 0) so that they stay small.
        double const reference = next[0];
        double lower = next[0] - result.values[0];
        double upper = lower;
        for (std::size_t i = 0; i < cells; ++i) {
            double const difference = next[i] - result.values[i];
            lower = std::min(lower, difference);
            upper = std::max(upper, difference);
            next[i] -= reference;
        }
        result.lower = lower;
        result.upper = upper;
        if (options.progress)
            options.progress(result.iterations, lower, upper);
        if (options.observeValues)
            options.observeValues(result.iterations, next);
        if (upper - lower < options.tolerance) {
            result.converged = true;
            break;
        }
        if (options.keepGoing && !options.keepGoing(result.iterations, upper - lower))
            break;
        if (upper - lower < bestSpan) {
            bestSpan = upper - lower;
            bestIteration = result.iterations;
        } else if (result.iterations - bestIteration >= options.stallIterations) {
            break;
        }
        std::swap(result.values, next);
    }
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
    IterationOptions probe = options;
    probe.keepGoing = [&](int sweeps, double span) {
        spans.push_back(span);
        if (sweeps <= kRateWindow)
            return true;
        double const rate = std::pow(span / spans[spans.size() - 1 - kRateWindow], 1.0 / kRateWindow);
        if (!(rate < 1.0))
            return sweeps < kValueIterationBudget;
        double const remaining = std::log(options.tolerance / span) / std::log(rate);
        return sweeps + remaining <= kValueIterationBudget;
    };
    IterationResult iterated = IterateValues(probe, table);
    if (iterated.converged)
        return iterated;
    IterationResult solved = EvaluatePolicy(options, table, std::move(iterated));
    if (solved.converged || solved.iterations >= options.maxIterations)
        return solved;
    // Rounding stopped the solver short of a very small tolerance: value iteration, whose sweeps
    // only contract, goes on from its values.
    IterationOptions rest = options;
    rest.maxIterations = options.maxIterations - solved.iterations;
    IterationResult finished = IterateValues(rest, table, std::move(solved.values));
    finished.iterations += solved.iterations;
    return finished;
}

}
