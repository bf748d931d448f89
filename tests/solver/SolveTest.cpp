#include "solver/Iterate.h"
#include "tests/solver/SolverTesting.h"
#include "solver/Sweep.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

constexpr double kTolerance = 1e-10;

IterationOptions Options(int positions, SweepKind sweep = SweepKind::Fast)
{
    return test::IterationOptionsFor(positions, kTolerance, sweep);
}

TEST(SolveTest, FastSolveEqualsStraightforwardSolve)
{
    for (int positions : { 2, 3, 6, 17, 40 }) {
        SCOPED_TRACE(positions);
        Solution const fast = SolveStrategy(Options(positions));
        Solution const reference = SolveStrategy(Options(positions, SweepKind::Straightforward));
        ASSERT_TRUE(fast.iteration.converged);
        ASSERT_TRUE(reference.iteration.converged);
        EXPECT_NEAR(fast.iteration.Mean(), reference.iteration.Mean(), 2 * kTolerance);
        EXPECT_TRUE(SameStrategy(fast.table.data(), reference.table.data(), positions));
        EXPECT_EQ(fast.table, reference.table);
    }
}

// Two positions, no choice: with the remaining bean under the walker every bean takes 1 step; with
// it on the other position the new bean lands under the walker (1 step, same state) or on the other
// bean (2 steps, then both under the walker). Each state is left with probability 1/2, so the mean
// is (1 + 1.5) / 2 = 1.25 steps per bean.
TEST(SolveTest, TwoPositionsTakeOneAndAQuarterStepsPerBean)
{
    Solution const solution = SolveStrategy(Options(2));
    EXPECT_NEAR(solution.iteration.Mean(), 1.25, kTolerance);
}

// Every strategy of a small line, enumerated: none beats the solved one, and the solved one is the best.
TEST(SolveTest, SolvedTableIsTheBestOfAllTablesOnASmallLine)
{
    int constexpr kPositionsSmall = 5;
    Solution const solution = SolveStrategy(Options(kPositionsSmall));
    std::vector<std::int32_t> table(kPositionsSmall * kPositionsSmall);
    FillMidpoint(table.data(), kPositionsSmall);

    std::vector<std::pair<int, int>> choosing;
    for (int a = 0; a < kPositionsSmall; ++a) {
        for (int b = a + 2; b < kPositionsSmall; ++b)
            choosing.emplace_back(a, b);
    }
    double best = 1e300;
    int tables = 0;
    std::function<void(std::size_t)> enumerate = [&](std::size_t index) {
        if (index == choosing.size()) {
            IterationResult const result = EvaluateStrategy(Options(kPositionsSmall), table.data());
            EXPECT_GE(result.Mean(), solution.iteration.Mean() - 2 * kTolerance);
            best = std::min(best, result.Mean());
            ++tables;
            return;
        }
        auto const [a, b] = choosing[index];
        for (int t = a + 1; t <= b; ++t) {
            table[CellIndex(kPositionsSmall, a, b)] = table[CellIndex(kPositionsSmall, b, a)] = t;
            enumerate(index + 1);
        }
    };
    enumerate(0);
    EXPECT_EQ(tables, 2 * 3 * 4 * 2 * 3 * 2);
    EXPECT_NEAR(best, solution.iteration.Mean(), 2 * kTolerance);
}

TEST(SolveTest, SolvedTableEvaluatesToTheOptimumAndMidpointIsNeverBetter)
{
    for (int positions : { 3, 10, 64, 200 }) {
        SCOPED_TRACE(positions);
        Solution const solution = SolveStrategy(Options(positions));
        IterationResult const own = EvaluateStrategy(Options(positions), solution.table.data());
        EXPECT_NEAR(own.Mean(), solution.iteration.Mean(), 2 * kTolerance);

        std::vector<std::int32_t> midpoint(solution.table.size());
        FillMidpoint(midpoint.data(), positions);
        IterationResult const rule = EvaluateStrategy(Options(positions), midpoint.data());
        EXPECT_GE(rule.Mean(), solution.iteration.Mean() - 2 * kTolerance);
        // The bounds hold the mean they report.
        EXPECT_LE(rule.lower, rule.Mean());
        EXPECT_LE(rule.Mean(), rule.upper);
    }
}

TEST(SolveTest, ToleranceBelowRoundingNoiseStopsUnconverged)
{
    IterationOptions options = Options(30);
    options.tolerance = 0.0;
    options.maxIterations = 200;
    options.stallIterations = 1000;
    int calls = 0;
    options.progress = [&](int, double, double) { ++calls; };
    IterationResult const capped = IterateValues(options);
    EXPECT_FALSE(capped.converged);
    EXPECT_EQ(capped.iterations, 200);
    EXPECT_EQ(calls, 200);

    // Without the cap it stops once the span stops shrinking, long before the default cap.
    options.maxIterations = IterationOptions {}.maxIterations;
    options.stallIterations = 20;
    IterationResult const stalled = IterateValues(options);
    EXPECT_FALSE(stalled.converged);
    EXPECT_LT(stalled.iterations, 500);
    EXPECT_LT(stalled.Span(), 1e-9);
}

}
}
