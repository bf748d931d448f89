// The values behind the lab's chart of why a red line lies where it does: the two orders' values
// of a pair, read from the pair layout, place every line of a solved table, and of that table
// evaluated on its own, exactly where the table has it.

#include "web/PairValues.h"

#include "solver/Iterate.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

constexpr int kSmall = 120;

void ExpectLinesWhereTheTableHasThem(std::vector<std::int32_t> const& table, ValueTable const& values)
{
    std::vector<double> pairValues(static_cast<std::size_t>(kSmall) * kSmall);
    FillPairValues(kSmall, values, pairValues.data());
    int pairs = 0;
    for (int a = 0; a < kSmall; ++a) {
        for (int b = a + 2; b < kSmall; ++b) {
            double const atA = pairValues[CellIndex(kSmall, a, b)];
            double const atB = pairValues[CellIndex(kSmall, b, a)];
            ASSERT_EQ(GreedyThreshold(a, b, atA, atB), EffectiveThreshold(table[CellIndex(kSmall, a, b)], a, b)) << a << "," << b;
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, (kSmall - 1) * (kSmall - 2) / 2);
}

TEST(PairValues, PlaceEveryLineOfTheOptimumWhereTheTableHasIt)
{
    IterationOptions options;
    options.positions = kSmall;
    Solution const solution = SolveStrategy(options);
    ASSERT_TRUE(solution.iteration.converged);
    ExpectLinesWhereTheTableHasThem(solution.table, solution.iteration.values);

    // The table's own values, as the lab's worker evaluates the table in use.
    IterationResult const evaluated = EvaluateStrategy(options, solution.table.data());
    ASSERT_TRUE(evaluated.converged);
    ExpectLinesWhereTheTableHasThem(solution.table, evaluated.values);
}

TEST(PairValues, HoldTheValueOfStandingOnTheFirstBeanWithTheSecondWaiting)
{
    constexpr int kTiny = 3;
    ValueTable values(kTiny * kTiny);
    for (int walker = 0; walker < kTiny; ++walker) {
        for (int remaining = 0; remaining < kTiny; ++remaining)
            values[StateIndex(kTiny, walker, remaining)] = 10.0 * walker + remaining;
    }
    std::vector<double> pairValues(kTiny * kTiny);
    FillPairValues(kTiny, values, pairValues.data());
    EXPECT_EQ(pairValues[CellIndex(kTiny, 0, 2)], 2.0);
    EXPECT_EQ(pairValues[CellIndex(kTiny, 2, 0)], 20.0);
    EXPECT_EQ(pairValues[CellIndex(kTiny, 1, 2)], 12.0);
}

}
}
