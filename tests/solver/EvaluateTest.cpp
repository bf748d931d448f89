#include "solver/Evaluate.h"
#include "solver/Iterate.h"
#include "tests/solver/SolverTesting.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

constexpr double kTolerance = 1e-9;

using Table = std::vector<std::int32_t>;

// A symmetric table from a rule for beans a < b.
Table TableOf(int positions, std::function<std::int32_t(int a, int b)> const& rule)
{
    Table table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    for (int a = 0; a < positions; ++a) {
        table[CellIndex(positions, a, a)] = a;
        for (int b = a + 1; b < positions; ++b)
            table[CellIndex(positions, a, b)] = table[CellIndex(positions, b, a)] = rule(a, b);
    }
    return table;
}

struct Strategy {
    std::string name;
    std::function<Table(int positions)> make;
};

std::vector<Strategy> Strategies()
{
    return {
        { "optimum", [](int positions) {
             IterationOptions options;
             options.positions = positions;
             return SolveStrategy(options).table;
         } },
        { "midpoint", [](int positions) { Table table(static_cast<std::size_t>(positions * positions)); FillMidpoint(table.data(), positions); return table; } },
        // Far below every walker: all go right; far above: all go left. Both keep one bean waiting.
        { "always right", [](int positions) { return TableOf(positions, [](int, int) { return std::numeric_limits<std::int32_t>::min(); }); } },
        { "always left", [](int positions) { return TableOf(positions, [](int, int) { return std::numeric_limits<std::int32_t>::max(); }); } },
        { "threshold near the left bean", [](int positions) { return TableOf(positions, [](int a, int) { return a + 3; }); } },
        { "threshold near the right bean", [](int positions) { return TableOf(positions, [](int, int b) { return b - 2; }); } },
        { "random", [](int positions) {
             std::mt19937 random(static_cast<std::uint32_t>(positions));
             return TableOf(positions, [&](int a, int b) { return std::uniform_int_distribution<int>(a - 2, b + 2)(random); });
         } },
    };
}

IterationOptions Options(int positions, SweepKind sweep = SweepKind::Fast)
{
    return test::IterationOptionsFor(positions, kTolerance, sweep);
}

// The Poisson solver against plain relative value iteration, with the O(N^3) sweep where it is
// cheap: the same mean to the tolerance, and each one's mean inside the other's bounds.
TEST(EvaluateTest, AgreesWithValueIterationForEveryKindOfTable)
{
    for (Strategy const& strategy : Strategies()) {
        for (int positions : { 2, 3, 7, 24, 61 }) {
            SCOPED_TRACE(strategy.name + " at " + std::to_string(positions));
            Table const table = strategy.make(positions);
            IterationResult const evaluated = EvaluatePolicy(Options(positions), table.data());
            SweepKind const oracleSweep = positions <= 24 ? SweepKind::Straightforward : SweepKind::Fast;
            IterationResult const iterated = IterateValues(Options(positions, oracleSweep), table.data());
            ASSERT_TRUE(evaluated.converged);
            ASSERT_TRUE(iterated.converged);
            EXPECT_LT(evaluated.Span(), kTolerance);
            EXPECT_NEAR(evaluated.Mean(), iterated.Mean(), kTolerance);
            EXPECT_LE(evaluated.lower, iterated.upper);
            EXPECT_LE(iterated.lower, evaluated.upper);
            // What the tool uses: value iteration first, the solver from there when it is slow.
            IterationResult const combined = EvaluateStrategy(Options(positions), table.data());
            ASSERT_TRUE(combined.converged);
            EXPECT_NEAR(combined.Mean(), iterated.Mean(), kTolerance);
        }
    }
}

// Bounds come from a real sweep of the final values, so a strategy's known mean lies inside them:
// with two positions and no choice, 1.25 steps per bean.
TEST(EvaluateTest, BoundsHoldTheKnownMeanOfTheSmallestLine)
{
    Table const table = TableOf(2, [](int, int b) { return b; });
    IterationResult const result = EvaluatePolicy(Options(2), table.data());
    ASSERT_TRUE(result.converged);
    EXPECT_LE(result.lower, 1.25);
    EXPECT_GE(result.upper, 1.25);
}

// Slow tables take value iteration thousands of sweeps; the evaluation stays at tens. Counted in
// sweeps, not seconds.
TEST(EvaluateTest, SlowlyMixingTablesNeedFewSweeps)
{
    constexpr int kPositions = 300;
    constexpr int kFewSweeps = 150;
    for (Strategy const& strategy : Strategies()) {
        SCOPED_TRACE(strategy.name);
        Table const table = strategy.make(kPositions);
        IterationResult const result = EvaluatePolicy(Options(kPositions), table.data());
        ASSERT_TRUE(result.converged);
        EXPECT_LT(result.iterations, kFewSweeps);
    }
}

// A tolerance below rounding noise ends unconverged, within the sweep cap, with the best bounds.
TEST(EvaluateTest, ToleranceBelowRoundingNoiseStopsUnconverged)
{
    IterationOptions options = Options(30);
    options.tolerance = 0.0;
    int calls = 0;
    options.progress = [&](int, double lower, double upper) {
        EXPECT_LE(lower, upper);
        ++calls;
    };
    Table const table = TableOf(30, [](int, int) { return 0; });
    IterationResult const result = EvaluatePolicy(options, table.data());
    EXPECT_FALSE(result.converged);
    EXPECT_LT(result.iterations, options.maxIterations);
    EXPECT_LT(result.Span(), 1e-9);
    EXPECT_GT(calls, 0);
}

}
}

namespace tarvik {
namespace {

// Near rounding noise the solver can stall short of the tolerance; wherever value iteration gets
// there, the evaluation does too, and to the same mean.
TEST(EvaluateTest, VerySmallTolerancesEndWhereValueIterationEnds)
{
    constexpr int kSmallLine = 120;
    constexpr double kTiny = 1e-12;
    for (Strategy const& strategy : Strategies()) {
        SCOPED_TRACE(strategy.name);
        Table const table = strategy.make(kSmallLine);
        IterationOptions options = Options(kSmallLine);
        options.tolerance = kTiny;
        IterationResult const iterated = IterateValues(options, table.data());
        IterationResult const evaluated = EvaluateStrategy(options, table.data());
        if (!iterated.converged)
            continue;
        ASSERT_TRUE(evaluated.converged);
        EXPECT_NEAR(evaluated.Mean(), iterated.Mean(), kTiny);
    }
}

}
}

namespace tarvik {
namespace {

// Policy iteration starts each round from the round before's values: from another table's values,
// far from this one's where the tables differ much, the figures are those from zeros.
TEST(EvaluateTest, StartingFromAnotherTablesValuesGivesTheSameFigures)
{
    constexpr int kPositions = 61;
    std::vector<Strategy> const strategies = Strategies();
    for (std::size_t from = 0; from < strategies.size(); from += 3) {
        ValueTable const start = EvaluateStrategy(Options(kPositions), strategies[from].make(kPositions).data()).values;
        for (Strategy const& strategy : strategies) {
            SCOPED_TRACE(strategy.name + " from the values of " + strategies[from].name);
            Table const table = strategy.make(kPositions);
            IterationResult const fresh = EvaluateStrategy(Options(kPositions), table.data());
            IterationResult const warm = EvaluateStrategy(Options(kPositions), table.data(), start);
            ASSERT_TRUE(fresh.converged);
            ASSERT_TRUE(warm.converged);
            EXPECT_LT(warm.Span(), kTolerance);
            EXPECT_LE(warm.lower, fresh.upper);
            EXPECT_LE(fresh.lower, warm.upper);
        }
    }
}

}
}
