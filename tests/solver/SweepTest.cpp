#include "solver/BeanChain.h"
#include "solver/ParallelRows.h"
#include "solver/Sweep.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <string>

namespace tarvik {
namespace {

constexpr double kSweepAgreement = 1e-9;

ValueTable RandomValues(int positions, std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-3.0 * positions, 3.0 * positions);
    ValueTable values(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    for (double& v : values)
        v = value(random);
    return values;
}

// Any cell value, far outside the line included: only its effective class may matter.
std::vector<std::int32_t> RandomTable(int positions, std::mt19937& random)
{
    std::uniform_int_distribution<std::int32_t> cell(-5, positions + 5);
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    for (int a = 0; a < positions; ++a) {
        table[CellIndex(positions, a, a)] = a;
        for (int b = a + 1; b < positions; ++b)
            table[CellIndex(positions, a, b)] = table[CellIndex(positions, b, a)] = cell(random);
    }
    return table;
}

void ExpectSameSweep(int positions, ValueTable const& values, std::int32_t const* table)
{
    ValueTable fast;
    ValueTable reference;
    SweepFast(positions, values, table, fast);
    SweepStraightforward(positions, values, table, reference);
    ASSERT_EQ(fast.size(), reference.size());
    for (std::size_t i = 0; i < fast.size(); ++i)
        ASSERT_NEAR(fast[i], reference[i], kSweepAgreement) << "state " << i << " of " << positions << " positions";
}

// Arbitrary values, not just converged ones, so every piece of the fast sweep is exercised.
TEST(SweepTest, FastSweepEqualsStraightforwardSweep)
{
    std::mt19937 random(7);
    for (int positions : { 2, 3, 4, 7, 16, 41 }) {
        SCOPED_TRACE(positions);
        ValueTable const values = RandomValues(positions, random);
        ExpectSameSweep(positions, values, nullptr);
        std::vector<std::int32_t> const table = RandomTable(positions, random);
        ExpectSameSweep(positions, values, table.data());
        std::vector<std::int32_t> midpoint(table.size());
        FillMidpoint(midpoint.data(), positions);
        ExpectSameSweep(positions, values, midpoint.data());
    }
}

// Symmetric under reflecting the line, h(w, r) = h(N-1-w, N-1-r), as the solve's values are.
ValueTable MirroredValues(int positions, std::mt19937& random)
{
    ValueTable values = RandomValues(positions, random);
    for (std::size_t i = 0; i < values.size() / 2; ++i)
        values[values.size() - 1 - i] = values[i];
    return values;
}

// The sweep as value iteration takes it, against the straightforward one: the relaxed and
// shifted values, the bounds, and with reflected values half the rows computed and the others
// reflected, odd and even lines alike.
TEST(SweepTest, RelaxedShiftedAndReflectedSweepsKeepTheirMeaning)
{
    std::mt19937 random(11);
    struct Case {
        int positions;
        SweepUpdate update;
        bool mirrored;
        bool withTable;
    };
    for (Case const& c : { Case { 2, { 1.0, 0.0 }, true, false }, Case { 3, { 1.4, 2.5 }, true, false }, Case { 8, { 1.4, -3.0 }, true, false },
             Case { 17, { 0.7, 40.0 }, true, false }, Case { 40, { 1.4, 7.0 }, true, false }, Case { 41, { 1.0, 0.0 }, false, false },
             Case { 41, { 1.4, 12.0 }, true, true }, Case { 16, { 1.3, 1.0 }, false, true } }) {
        SCOPED_TRACE(std::to_string(c.positions) + (c.mirrored ? " mirrored" : "") + (c.withTable ? " with a table" : ""));
        ValueTable const values = c.mirrored ? MirroredValues(c.positions, random) : RandomValues(c.positions, random);
        ASSERT_EQ(IsMirrored(c.positions, values), c.mirrored);
        std::vector<std::int32_t> const table = RandomTable(c.positions, random);
        std::int32_t const* cells = c.withTable ? table.data() : nullptr;
        ValueTable next;
        SweepRange const range = SweepValues(c.positions, values, cells, c.update, c.mirrored, next);
        ValueTable swept;
        SweepStraightforward(c.positions, values, cells, swept);
        double lower = 1e300;
        double upper = -1e300;
        for (std::size_t i = 0; i < values.size(); ++i) {
            double const difference = swept[i] - values[i];
            lower = std::min(lower, difference);
            upper = std::max(upper, difference);
            ASSERT_NEAR(next[i], values[i] + c.update.relaxation * difference - c.update.shift, kSweepAgreement) << "state " << i;
        }
        EXPECT_NEAR(range.lower, lower, kSweepAgreement);
        EXPECT_NEAR(range.upper, upper, kSweepAgreement);
        if (c.mirrored && !c.withTable) {
            EXPECT_TRUE(IsMirrored(c.positions, next));
        }
    }
}

// A table that plays the same reflected: each pair's threshold t, and N - t for its reflection.
std::vector<std::int32_t> MirrorTable(int positions, std::mt19937& random)
{
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    for (int a = 0; a < positions; ++a) {
        table[CellIndex(positions, a, a)] = a;
        for (int b = a + 1; b < positions; ++b) {
            int const reflectedA = positions - 1 - b;
            if (reflectedA < a)
                continue;
            std::int32_t const t = a + b == positions - 1 ? positions / 2 : std::uniform_int_distribution<std::int32_t>(a + 1, b)(random);
            table[CellIndex(positions, a, b)] = table[CellIndex(positions, b, a)] = t;
            int const reflectedB = positions - 1 - a;
            table[CellIndex(positions, reflectedA, reflectedB)] = table[CellIndex(positions, reflectedB, reflectedA)] = positions - t;
        }
    }
    return table;
}

// With such a table and reflected values half the rows are computed, and the sweep is still the
// straightforward one; the midpoint rule (ties go right) and random tables are no such tables.
TEST(SweepTest, MirrorTablesSweepHalfTheRows)
{
    std::mt19937 random(13);
    for (int positions : { 2, 8, 40 }) {
        SCOPED_TRACE(positions);
        std::vector<std::int32_t> const table = MirrorTable(positions, random);
        ASSERT_TRUE(IsMirrorTable(positions, table.data()));
        ValueTable const values = MirroredValues(positions, random);
        ValueTable next;
        SweepRange const range = SweepValues(positions, values, table.data(), {}, true, next, true);
        ValueTable swept;
        SweepStraightforward(positions, values, table.data(), swept);
        double lower = 1e300;
        double upper = -1e300;
        for (std::size_t i = 0; i < values.size(); ++i) {
            ASSERT_NEAR(next[i], swept[i], kSweepAgreement) << "state " << i;
            lower = std::min(lower, swept[i] - values[i]);
            upper = std::max(upper, swept[i] - values[i]);
        }
        EXPECT_NEAR(range.lower, lower, kSweepAgreement);
        EXPECT_NEAR(range.upper, upper, kSweepAgreement);
        // Two positions leave no walker a choice: every table plays the same reflected.
        if (positions > 2) {
            std::vector<std::int32_t> midpoint(table.size());
            FillMidpoint(midpoint.data(), positions);
            EXPECT_FALSE(IsMirrorTable(positions, midpoint.data()));
            EXPECT_FALSE(IsMirrorTable(positions, RandomTable(positions, random).data()));
        }
    }
    // On an odd line the middle walker of a pair around the middle must pick a side.
    std::vector<std::int32_t> odd(9 * 9);
    FillMidpoint(odd.data(), 9);
    EXPECT_FALSE(IsMirrorTable(9, odd.data()));
}

// From zero values one sweep is the mean steps to the next bean. For 3 positions, walker at 1 and
// bean at 0, the new bean lands at 0 (one move and the eating step: 2), at 1 (eaten at once: 1) or
// at 2 (the tie sends the walker right: 2), so 5/3.
TEST(SweepTest, OneSweepFromZeroIsTheMeanStepsToTheNextBean)
{
    int constexpr kThree = 3;
    ValueTable const zero(kThree * kThree, 0.0);
    std::vector<std::int32_t> midpoint(kThree * kThree);
    FillMidpoint(midpoint.data(), kThree);
    ValueTable out;
    SweepFast(kThree, zero, midpoint.data(), out);
    EXPECT_NEAR(out[StateIndex(kThree, 1, 0)], 5.0 / 3.0, 1e-12);
    // Walker at 0 on the remaining bean's side: beans 0 and x; bean 0 is under the walker: 1 step each.
    EXPECT_NEAR(out[StateIndex(kThree, 0, 0)], 1.0, 1e-12);
    // Walker at 2, bean at 0: x = 0 -> 3, x = 1 -> 2, x = 2 -> 1.
    EXPECT_NEAR(out[StateIndex(kThree, 2, 0)], 2.0, 1e-12);
}

TEST(SweepTest, GreedyTiesGoToTheRightBean)
{
    // Equal futures: the walker halfway between 0 and 4 goes right, as on the line.
    EXPECT_EQ(GreedyThreshold(0, 4, 5.0, 5.0), 2);
    EXPECT_EQ(GreedyThreshold(0, 5, 5.0, 5.0), 3);
    // A future after the right bean one step dearer moves the threshold half a step right.
    EXPECT_EQ(GreedyThreshold(0, 4, 5.0, 6.0), 3);
    // Extremes clamp to the walkers that choose.
    EXPECT_EQ(GreedyThreshold(10, 20, 0.0, 1e6), 20);
    EXPECT_EQ(GreedyThreshold(10, 20, 1e6, 0.0), 11);
}

TEST(SweepTest, SameStrategyComparesEffectiveThresholds)
{
    int constexpr kSix = 6;
    std::vector<std::int32_t> left(kSix * kSix);
    FillMidpoint(left.data(), kSix);
    auto right = left;
    auto const set = [&](std::vector<std::int32_t>& table, int a, int b, std::int32_t value) {
        table[CellIndex(kSix, a, b)] = table[CellIndex(kSix, b, a)] = value;
    };
    // Beans 0 and 4: every threshold at or below 1 sends walkers 1..3 right.
    set(left, 0, 4, 1);
    set(right, 0, 4, -100);
    // Beans 1 and 5: 5 and beyond send all of them left.
    set(left, 1, 5, 5);
    set(right, 1, 5, 77);
    // Neighbouring beans have no walker between them.
    set(right, 2, 3, 1000);
    EXPECT_TRUE(SameStrategy(left.data(), right.data(), kSix));

    set(right, 0, 5, 4);
    EXPECT_FALSE(SameStrategy(left.data(), right.data(), kSix));
    CellPair const difference = FirstStrategyDifference(left.data(), right.data(), kSix);
    EXPECT_EQ(difference.a, 0);
    EXPECT_EQ(difference.b, 5);
}

// The rows are shared out in chunks as the threads free up: every row exactly once, in chunks that
// do not overlap, whatever the number of rows and of threads.
TEST(ParallelRowsTest, EveryRowOnceInChunks)
{
    struct Case {
        int rows;
        int minRowsPerThread;
        int limit;
    };
    for (Case const& c : { Case { 900, 128, 0 }, Case { 900, 128, 1 }, Case { 900, 128, 2 }, Case { 450, 128, 2 },
             Case { 901, 8, 4 }, Case { 7, 1, 4 }, Case { 100, 128, 2 }, Case { 1, 1, 2 } }) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, limit " + std::to_string(c.limit));
        LimitWorkers(c.limit);
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(c.rows));
        std::mutex calls;
        int chunks = 0;
        ForEachRowBlock(c.rows, c.minRowsPerThread, [&](int begin, int end) {
            ASSERT_LE(0, begin);
            ASSERT_LT(begin, end);
            ASSERT_LE(end, c.rows);
            for (int row = begin; row < end; ++row)
                seen[static_cast<std::size_t>(row)].fetch_add(1);
            std::lock_guard const lock(calls);
            ++chunks;
        });
        LimitWorkers(0);
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](std::atomic<int> const& count) { return count.load() == 1; }));
        // One thread, or too few rows to share: one call over all of them.
        if (c.limit == 1 || c.rows < 2 * c.minRowsPerThread || WorkerCount() == 1) {
            EXPECT_EQ(chunks, 1);
        }
    }
}

}
}
