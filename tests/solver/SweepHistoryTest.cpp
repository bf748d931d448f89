/*
 * Records a solve in a SweepHistory and checks that the history gives each sweep back exactly.
 * WatchSolve hangs one observer on the solve, which feeds the history and keeps full copies at the
 * same time, so both describe the same sweeps. One test compares rebuilt tables, change lists and
 * bounds with those copies; the other runs the sweeps again through ValuesAtSweep and compares the
 * values. Sweeps count from 1 and the copies from index 0, hence the sweep - 1 when indexing.
 */
#include "solver/SweepHistory.h"
#include "solver/Sweep.h"
#include "tests/solver/SolverTesting.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

using Table = std::vector<std::int32_t>;

// Entry i of greedy, values and bounds belongs to sweep i + 1; the three grow together, one entry
// per report.
struct Watched {
    SweepHistory history;
    std::vector<Table> greedy {};
    std::vector<ValueTable> values {};
    std::vector<std::pair<double, double>> bounds {};
    Solution solution {};
};

// A solve recorded by the history, and beside it every sweep's values and greedy table in full.
Watched WatchSolve(int positions)
{
    Watched watched { SweepHistory(positions) };
    IterationOptions options;
    options.positions = positions;
    options.observe = [&](SweepReport const& report) {
        watched.history.Record(report);
        Table table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
        FillGreedyTable(positions, *report.values, table.data());
        watched.greedy.push_back(std::move(table));
        // A full copy, so the later comparison does not depend on what the solve does with its
        // values after this call.
        watched.values.push_back(*report.values);
        watched.bounds.emplace_back(report.lower, report.upper);
        return SweepVerdict::Continue;
    };
    watched.solution = SolveStrategy(options);
    return watched;
}

// Every sweep's table as the history rebuilds it is the greedy table of that sweep's values, its
// changes are exactly the pairs that moved, the first is the nearer bean and the last the solve's.
TEST(SweepHistoryTest, EverySweepsTableIsTheGreedyTableOfItsValues)
{
    for (int positions : { 2, 3, 7, 40, 101 }) {
        SCOPED_TRACE(positions);
        Watched const watched = WatchSolve(positions);
        SweepHistory const& history = watched.history;
        ASSERT_TRUE(watched.solution.iteration.converged);
        ASSERT_EQ(history.Sweeps(), watched.solution.iteration.iterations);
        ASSERT_EQ(static_cast<std::size_t>(history.Sweeps()), watched.greedy.size());
        Table midpoint(watched.solution.table.size());
        FillMidpoint(midpoint.data(), positions);
        // Declared outside the loop because after the last sweep it must still hold that sweep's
        // table for the comparison with the solution.
        Table table(watched.solution.table.size());
        int changed = 0;
        for (int sweep = 1; sweep <= history.Sweeps(); ++sweep) {
            SCOPED_TRACE(sweep);
            history.FillTable(sweep, table.data());
            Table const& expected = watched.greedy[static_cast<std::size_t>(sweep - 1)];
            ASSERT_EQ(table, expected);
            // Sweep 1 has no predecessor and is measured against the midpoint table; sweep 3, for
            // example, compares greedy[2] with greedy[1].
            Table const& before = sweep == 1 ? midpoint : watched.greedy[static_cast<std::size_t>(sweep - 2)];
            std::vector<std::uint32_t> expectedCells;
            for (int a = 0; a < positions; ++a) {
                for (int b = a + 1; b < positions; ++b) {
                    std::size_t const cell = CellIndex(positions, a, b);
                    if (before[cell] != expected[cell])
                        expectedCells.push_back(static_cast<std::uint32_t>(cell));
                }
            }
            // Vectors compare in order, so the history must list each moved pair once, with a < b,
            // by rising a and then b.
            ASSERT_EQ(history.ChangedCells(sweep), expectedCells);
            EXPECT_EQ(history.ChangeCount(sweep), static_cast<int>(expectedCells.size()));
            changed += history.ChangeCount(sweep);
            EXPECT_EQ(history.Lower(sweep), watched.bounds[static_cast<std::size_t>(sweep - 1)].first);
            EXPECT_EQ(history.Upper(sweep), watched.bounds[static_cast<std::size_t>(sweep - 1)].second);
        }
        EXPECT_EQ(history.ChangeCount(1), 0) << "the first sweep starts from zeros: the nearer bean";
        EXPECT_EQ(table, watched.solution.table);
        if (positions >= 40) {
            EXPECT_GT(changed, 0);
        }
    }
}

// The values of a sweep shown are the solve's own, bit for bit, from the same sweeps again.
TEST(SweepHistoryTest, ValuesAtASweepAreTheSolvesValues)
{
    constexpr int kLine = 101;
    Watched const watched = WatchSolve(kLine);
    IterationOptions options;
    options.positions = kLine;
    // These numbers index the kept values directly, so the solve must take at least 5 sweeps.
    for (int sweep : { 1, 2, 5, watched.history.Sweeps() - 1, watched.history.Sweeps() }) {
        SCOPED_TRACE(sweep);
        IterationResult const replayed = ValuesAtSweep(options, sweep);
        EXPECT_EQ(replayed.iterations, sweep);
        EXPECT_EQ(replayed.lower, watched.history.Lower(sweep));
        EXPECT_EQ(replayed.upper, watched.history.Upper(sweep));
        ValueTable const& kept = watched.values[static_cast<std::size_t>(sweep - 1)];
        ASSERT_EQ(replayed.values.size(), kept.size());
        // The replay gives values relative to state 0: kept values 5 and 7.5 for states 0 and 1
        // would come back as 0 and 2.5.
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(replayed.values[i], kept[i] - kept[0]) << "state " << i;
    }
}

}
}
