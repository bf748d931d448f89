#include "solver/Iterate.h"
#include "solver/SolutionEncoding.h"
#include "tests/solver/SolverTesting.h"
#include "solver/Sweep.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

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

// Relative value iteration as the solve ran it before over-relaxation and reflection: plain
// sweeps of every row from zeros until the bounds meet. The reference for the solve's tables.
IterationResult PlainValueIteration(int positions, double tolerance)
{
    auto const cells = static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions);
    IterationResult result;
    result.values.assign(cells, 0.0);
    ValueTable next;
    while (result.iterations < IterationOptions {}.maxIterations) {
        SweepFast(positions, result.values, nullptr, next);
        ++result.iterations;
        double const reference = next[0];
        result.lower = result.upper = next[0] - result.values[0];
        for (std::size_t i = 0; i < cells; ++i) {
            result.lower = std::min(result.lower, next[i] - result.values[i]);
            result.upper = std::max(result.upper, next[i] - result.values[i]);
            next[i] -= reference;
        }
        if (result.Span() < tolerance) {
            result.converged = true;
            break;
        }
        std::swap(result.values, next);
    }
    return result;
}

// What decides pair a < b: walkers below ceil((y - margin) / 2) take a, where y = a + b + h(b, a) -
// h(a, b). Its distance to the nearest y at which the effective threshold would change.
double DistanceToAChange(int positions, ValueTable const& values, int a, int b, double& y)
{
    y = a + b + values[StateIndex(positions, b, a)] - values[StateIndex(positions, a, b)];
    double const k = std::clamp(std::round((y - kTieMargin) / 2.0), a + 1.0, b - 1.0);
    return std::abs(y - kTieMargin - 2.0 * k);
}

// The solve's table is the one plain value iteration gives, byte for byte as a file, at every
// line length the tests and the tool use; and not by luck: the two solvers' deciding numbers
// agree to 1e-8, and every pair lies at least 1e-7 from a change of its threshold, except the
// exact ties of an odd line (beans placed symmetrically, equal futures), which both solvers see
// within 1e-12 and the margin sends to the right bean.
TEST(SolveTest, SolvedTableIsPlainValueIterationsTableWithRoomToSpare)
{
    constexpr double kAgreement = 1e-8;
    constexpr double kRoom = 1e-7;
    constexpr double kExactTie = 1e-12;
    for (int positions : { 2, 3, 5, 6, 7, 10, 12, 17, 24, 30, 31, 40, 41, 60, 61, 64, 100, 120, 200, 300, 900 }) {
        SCOPED_TRACE(positions);
        IterationOptions options;
        options.positions = positions;
        Solution const solution = SolveStrategy(options);
        IterationResult const reference = PlainValueIteration(positions, options.tolerance);
        ASSERT_TRUE(solution.iteration.converged);
        ASSERT_TRUE(reference.converged);
        std::vector<std::int32_t> expected(solution.table.size());
        FillGreedyTable(positions, reference.values, expected.data());
        EXPECT_EQ(solution.table, expected);
        EXPECT_EQ(EncodeStrategyTable(solution.table.data(), positions).text, EncodeStrategyTable(expected.data(), positions).text);
        // Both pairs of bounds hold the optimum.
        EXPECT_LT(solution.iteration.Span(), options.tolerance);
        EXPECT_LE(solution.iteration.lower, reference.upper);
        EXPECT_LE(reference.lower, solution.iteration.upper);

        int ties = 0;
        for (int a = 0; a < positions; ++a) {
            for (int b = a + 2; b < positions; ++b) {
                double y = 0.0;
                double yReference = 0.0;
                double const room = DistanceToAChange(positions, solution.iteration.values, a, b, y);
                DistanceToAChange(positions, reference.values, a, b, yReference);
                ASSERT_NEAR(y, yReference, kAgreement) << "beans " << a << " and " << b;
                if (room >= kRoom)
                    continue;
                ++ties;
                ASSERT_EQ(a + b, positions - 1) << "beans " << a << " and " << b << " lie " << room << " from a change";
                ASSERT_NEAR(y, a + b, kExactTie);
                ASSERT_NEAR(yReference, a + b, kExactTie);
            }
        }
        // Odd lines have a tie at every symmetric pair with a walker between the beans.
        EXPECT_EQ(ties, positions % 2 == 1 ? (positions - 1) / 2 : 0);
    }
}

// The observer sees every sweep with the figures that progress sees and the values swept, whose
// greedy table has its own mean within that sweep's bounds; Stop ends the solve there.
TEST(SolveTest, ObserverSeesEverySweepAndCanStopIt)
{
    constexpr int kLine = 40;
    constexpr int kStopAt = 6;
    IterationOptions options = Options(kLine);
    std::vector<std::array<double, 3>> progressed;
    std::vector<std::array<double, 3>> observed;
    std::vector<std::int32_t> table(kLine * kLine);
    options.progress = [&](int sweeps, double lower, double upper) { progressed.push_back({ double(sweeps), lower, upper }); };
    options.observe = [&](SweepReport const& report) {
        observed.push_back({ double(report.sweeps), report.lower, report.upper });
        if (report.sweeps == kStopAt)
            FillGreedyTable(kLine, *report.values, table.data());
        return report.sweeps == kStopAt ? SweepVerdict::Stop : SweepVerdict::Continue;
    };
    IterationResult const stopped = IterateValues(options);
    EXPECT_FALSE(stopped.converged);
    EXPECT_EQ(stopped.iterations, kStopAt);
    ASSERT_EQ(observed.size(), static_cast<std::size_t>(kStopAt));
    EXPECT_EQ(observed, progressed);
    EXPECT_EQ(stopped.lower, observed.back()[1]);
    EXPECT_EQ(stopped.upper, observed.back()[2]);
    EXPECT_GT(stopped.Span(), 1e-3);

    // The strategy of the moment: its exact mean lies in the sweep's bounds.
    std::vector<std::int32_t> fromResult(table.size());
    FillGreedyTable(kLine, stopped.values, fromResult.data());
    EXPECT_EQ(table, fromResult);
    IterationResult const own = EvaluateStrategy(Options(kLine), table.data());
    EXPECT_GE(own.Mean(), stopped.lower - kTolerance);
    EXPECT_LE(own.Mean(), stopped.upper + kTolerance);
}

// A start without the line's symmetry is swept row by row to the same optimum.
TEST(SolveTest, UnsymmetricStartsReachTheSameOptimum)
{
    constexpr int kLine = 31;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-50.0, 50.0);
    ValueTable start(kLine * kLine);
    for (double& v : start)
        v = value(random);
    IterationResult const fromRandom = IterateValues(Options(kLine), nullptr, start);
    Solution const fromZeros = SolveStrategy(Options(kLine));
    ASSERT_TRUE(fromRandom.converged);
    EXPECT_NEAR(fromRandom.Mean(), fromZeros.iteration.Mean(), 2 * kTolerance);
    std::vector<std::int32_t> table(fromZeros.table.size());
    FillGreedyTable(kLine, fromRandom.values, table.data());
    EXPECT_TRUE(SameStrategy(table.data(), fromZeros.table.data(), kLine));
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
