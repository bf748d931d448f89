#include "solver/PolicyIteration.h"

#include "solver/Sweep.h"

#include <algorithm>
#include <utility>

namespace tarvik {

int ImproveTable(int positions, ValueTable const& values, std::int32_t* table)
{
    int const n = positions;
    int improved = 0;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 2; b < n; ++b) {
            std::size_t const cell = CellIndex(n, a, b);
            double const atA = values[StateIndex(n, a, b)];
            double const atB = values[StateIndex(n, b, a)];
            std::int32_t const now = EffectiveThreshold(table[cell], a, b);
            std::int32_t const greedy = GreedyThreshold(a, b, atA, atB);
            if (greedy == now)
                continue;
            // The left bean costs x - 2w steps less than the right one for walker w. Moving the
            // line from `now` to `greedy` changes the walkers in between; the one farthest from
            // the tie gains most.
            double const x = a + b + atB - atA;
            double const gain = greedy > now ? x - 2.0 * now : 2.0 * (now - 1) - x;
            if (gain <= kImprovementMargin)
                continue;
            table[cell] = greedy;
            table[CellIndex(n, b, a)] = greedy;
            ++improved;
        }
    }
    return improved;
}

PolicyIterationResult IteratePolicies(PolicyIterationOptions const& options, std::int32_t const* start)
{
    int const n = options.evaluation.positions;
    auto const cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    PolicyIterationResult result;
    result.table.assign(start, start + cells);
    for (int a = 0; a < n; ++a) {
        result.table[CellIndex(n, a, a)] = a;
        for (int b = a + 1; b < n; ++b) {
            std::int32_t const t = EffectiveThreshold(start[CellIndex(n, a, b)], a, b);
            result.table[CellIndex(n, a, b)] = t;
            result.table[CellIndex(n, b, a)] = t;
        }
    }
    IterationOptions evaluation = options.evaluation;
    evaluation.observe = {};
    evaluation.keepGoing = {};
    evaluation.observeValues = {};
    // Each round starts from the values of the table before it: far nearer its own than zeros.
    ValueTable values;
    for (int round = 1; round <= options.maxRounds; ++round) {
        IterationResult evaluated = EvaluateStrategy(evaluation, result.table.data(), std::move(values));
        PolicyRound report { round, evaluated.lower, evaluated.upper, evaluated.iterations, evaluated.converged, 0 };
        if (evaluated.converged)
            report.improved = ImproveTable(n, evaluated.values, result.table.data());
        result.rounds.push_back(report);
        if (options.observe)
            options.observe(report);
        if (!evaluated.converged)
            return result;
        values = std::move(evaluated.values);
        if (report.improved == 0) {
            // Ties left as they stood are settled as value iteration settles them, to the right
            // bean: the same mean, and the solver's own table.
            FillGreedyTable(n, values, result.table.data());
            result.converged = true;
            return result;
        }
    }
    return result;
}

}
