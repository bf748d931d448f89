/*
 * Checks policy iteration by its end point and by the path to it. IteratePolicies starts from
 * tables of very different quality, built by FilledBy or the midpoint rule, and its result must
 * equal SolveStrategy's table or, at 900 positions, the bundled file. ExpectRoundsImprove goes
 * through the recorded rounds of each such run. The last test calls ImproveTable alone, on a line
 * small enough to work out by hand.
 */
#include "solver/PolicyIteration.h"
#include "solver/SolutionEncoding.h"
#include "solver/Sweep.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Table = std::vector<std::int32_t>;

// Calls the rule once for each pair a < b and mirrors the result, so a random rule still gives a
// symmetric table. The generator is seeded with the line length, which makes the random start the
// same on every run.
Table FilledBy(int positions, std::int32_t (*rule)(int a, int b, std::mt19937& random))
{
    std::mt19937 random(static_cast<std::uint32_t>(positions));
    Table table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    for (int a = 0; a < positions; ++a) {
        table[CellIndex(positions, a, a)] = a;
        for (int b = a + 1; b < positions; ++b)
            table[CellIndex(positions, a, b)] = table[CellIndex(positions, b, a)] = rule(a, b, random);
    }
    return table;
}

PolicyIterationOptions Options(int positions)
{
    PolicyIterationOptions options;
    options.evaluation.positions = positions;
    return options;
}

// Returns void because the ASSERT macros leave the function with a bare return; the emptiness
// check must come before back().
void ExpectRoundsImprove(PolicyIterationResult const& result)
{
    ASSERT_TRUE(result.converged);
    ASSERT_FALSE(result.rounds.empty());
    // The run may end only on a round that changed no pair, and the loop below requires every
    // earlier round to have changed at least one.
    EXPECT_EQ(result.rounds.back().improved, 0);
    for (std::size_t i = 0; i < result.rounds.size(); ++i) {
        EXPECT_EQ(result.rounds[i].round, static_cast<int>(i) + 1);
        EXPECT_TRUE(result.rounds[i].converged);
        if (i > 0) {
            EXPECT_GT(result.rounds[i - 1].improved, 0);
            // The means are computed to a tolerance, so a rise within 1e-9 is not counted as a
            // worse round.
            EXPECT_LE(result.rounds[i].Mean(), result.rounds[i - 1].Mean() + 1e-9) << "round " << i + 1;
        }
    }
}

// From any table, the rounds' means never rise and the last table is value iteration's optimum.
TEST(PolicyIterationTest, EndsOnValueIterationsTableFromAnyStart)
{
    struct Start {
        char const* name;
        std::int32_t (*rule)(int a, int b, std::mt19937& random);
    };
    Start const starts[] = {
        { "midpoint", [](int a, int b, std::mt19937&) { return MidpointThreshold(a, b); } },
        { "always right", [](int, int, std::mt19937&) { return std::numeric_limits<std::int32_t>::min(); } },
        { "always left", [](int, int, std::mt19937&) { return std::numeric_limits<std::int32_t>::max(); } },
        { "random", [](int a, int b, std::mt19937& random) { return std::uniform_int_distribution<int>(a, b)(random); } },
    };
    for (int positions : { 2, 3, 10, 41, 120 }) {
        IterationOptions solve;
        solve.positions = positions;
        Table const optimum = SolveStrategy(solve).table;
        for (Start const& start : starts) {
            SCOPED_TRACE(std::string(start.name) + " at " + std::to_string(positions));
            int observed = 0;
            PolicyIterationOptions options = Options(positions);
            // Rounds must be reported once each and in order: the counter goes up before the
            // comparison, so the first report has to be round 1.
            options.observe = [&](PolicyRound const& round) { EXPECT_EQ(round.round, ++observed); };
            PolicyIterationResult const result = IteratePolicies(options, FilledBy(positions, start.rule).data());
            ExpectRoundsImprove(result);
            EXPECT_EQ(observed, static_cast<int>(result.rounds.size()));
            // Exact equality is stricter than SameStrategy: even a pair with no walker between its
            // beans, where any threshold plays alike, must end on the solver's own number.
            EXPECT_EQ(result.table, optimum);
        }
    }
}

// At the world's size, from the nearer bean: the bundled solution.txt, byte for byte, in a few
// rounds, each of which improves hundreds of thousands of pairs at first and none at the end.
TEST(PolicyIterationTest, FromTheNearerBeanToTheBundledFile)
{
    constexpr int kWorld = 900;
    Table midpoint(kWorld * kWorld);
    FillMidpoint(midpoint.data(), kWorld);
    PolicyIterationResult const result = IteratePolicies(Options(kWorld), midpoint.data());
    ExpectRoundsImprove(result);
    EXPECT_GT(result.rounds.front().improved, 1000);
    EXPECT_LE(result.rounds.size(), 10u);

    std::string bundled;
    // Binary mode keeps line ends untranslated, which a byte for byte comparison needs.
    std::FILE* file = std::fopen(TARVIK_SOLUTION_FILE, "rb");
    ASSERT_NE(file, nullptr) << TARVIK_SOLUTION_FILE;
    char buffer[1 << 16];
    // Each pass appends just the bytes read. A full table of 900 encodes to 899 * 900 / 2 + 899 =
    // 405449 characters, so the last of seven blocks is only partly filled.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bundled.append(buffer, read);
    std::fclose(file);
    EncodedTable const encoded = EncodeStrategyTable(result.table.data(), kWorld);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both long texts.
    EXPECT_TRUE(encoded.text == bundled);
}

// A move that saves nobody anything is no improvement; one that saves a walker a step is.
TEST(PolicyIterationTest, TiesKeepTheirThresholdAndGainsMoveIt)
{
    constexpr int kLine = 4;
    // With all values zero the future is the same after either choice, so only the steps of the
    // current walk decide.
    ValueTable const zeros(kLine * kLine, 0.0);
    struct Case {
        int a;
        int b;
        std::int32_t threshold;
        std::int32_t improved;
    };
    // (0, 2): walker 1 is as near to either bean, so 1 and 2 are equally good. (0, 3): walker 1
    // heading right walks 2 steps instead of 1.
    Case const cases[] = { { 0, 2, 2, 2 }, { 0, 2, 1, 1 }, { 0, 3, 1, 2 }, { 0, 3, 3, 2 }, { 1, 3, 3, 3 }, { 1, 3, 2, 2 } };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b) + " at " + std::to_string(c.threshold));
        Table table(kLine * kLine);
        // The other pairs hold midpoint thresholds, which zero values give no reason to move, so
        // the count below concerns the altered pair alone.
        FillMidpoint(table.data(), kLine);
        table[CellIndex(kLine, c.a, c.b)] = table[CellIndex(kLine, c.b, c.a)] = c.threshold;
        bool const moves = c.threshold != c.improved;
        // Pairs are counted, not cells: a moved threshold changes two mirrored cells but counts as
        // 1. For (0, 3) at 3, walker 2 would go left in 2 steps instead of right in 1, so the
        // threshold moves to 2.
        EXPECT_EQ(ImproveTable(kLine, zeros, table.data()), moves ? 1 : 0);
        EXPECT_EQ(table[CellIndex(kLine, c.a, c.b)], c.improved);
        EXPECT_EQ(table[CellIndex(kLine, c.b, c.a)], c.improved);
    }
}

}
}
