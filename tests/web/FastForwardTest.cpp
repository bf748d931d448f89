// The race far ahead: each bean's steps as the world walks them, and the paired difference's
// figures from a fixture whose answer is known.

#include "web/FastForward.h"
#include "web/Race.h"

#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace tarvik {
namespace {

// The race's own lane, played at full speed until it has eaten `beans`: its counts at that tick.
LaneCounts RaceLaneCounts(std::uint32_t seed, std::int64_t beans, std::int32_t const* table)
{
    RaceLane lane;
    lane.Start(seed, 1, table);
    while (lane.Session().Eaten() < beans)
        lane.Tick();
    return { lane.Session().Eaten(), lane.Session().Steps() };
}

TEST(FastForward, EachBeanStepsAddUpToTheRaceLanesCounts)
{
    std::vector<std::int32_t> allRight(static_cast<std::size_t>(kPositions) * kPositions, 0);
    for (int p = 0; p < kPositions; ++p)
        allRight[static_cast<std::size_t>(p) * kPositions + p] = p;
    for (std::uint32_t const seed : { 1u, 2u, 4294967295u }) {
        for (std::int32_t const* table : { static_cast<std::int32_t const*>(nullptr), static_cast<std::int32_t const*>(allRight.data()) }) {
            std::vector<std::int32_t> const steps = StepsPerBean(seed, 3000, table);
            ASSERT_EQ(steps.size(), 3000u);
            EXPECT_TRUE(std::all_of(steps.begin(), steps.end(), [](std::int32_t s) { return s >= 1 && s <= 2 * kPositions; }));
            LaneCounts const lane = RaceLaneCounts(seed, 3000, table);
            EXPECT_EQ(lane.beans, 3000);
            EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), std::int64_t { 0 }), lane.steps) << "seed " << seed;
        }
    }
}

TEST(FastForward, PairsTheWorldsBeanByBean)
{
    FastForwardResult const result = FastForwardRace(7, 5000, nullptr);
    // The same table on both sides walks the same walk.
    EXPECT_EQ(result.table.beans, 5000);
    EXPECT_EQ(result.table.steps, result.midpoint.steps);
    EXPECT_EQ(result.difference.mean, 0.0);
    EXPECT_EQ(result.difference.lower, 0.0);
    EXPECT_EQ(result.difference.upper, 0.0);
    EXPECT_EQ(FastForwardRace(7, 3, nullptr).table.beans, kMinFastForwardBeans);
}

TEST(PairBeans, BatchMeansFollowTheCorrelationOfNeighbouringBeans)
{
    struct Case {
        char const* name;
        std::vector<std::int32_t> midpoint;
        double mean, halfWidth, lagOne;
    };
    std::size_t const n = 1000;
    std::vector<std::int32_t> const table(n, 100);
    std::vector<std::int32_t> constant(n, 103);
    // Differences 2 and 4 in turn (as the race's beans lean, one long bean making the next short):
    // every batch of 20 beans has mean 3, so the interval is narrower than the single beans'.
    std::vector<std::int32_t> alternating(n);
    for (std::size_t i = 0; i < n; ++i)
        alternating[i] = i % 2 == 0 ? 102 : 104;
    // Runs of 10 beans at 0, then 10 at 2: neighbours agree, so batches of 20 are all exactly 1
    // and the plain interval is the one that claims too much.
    std::vector<std::int32_t> runs(n);
    for (std::size_t i = 0; i < n; ++i)
        runs[i] = (i / 10) % 2 == 0 ? 100 : 102;
    // Runs of 50: batches of 20 beans see 0, 2 or a mix, and disagree.
    std::vector<std::int32_t> longRuns(n);
    for (std::size_t i = 0; i < n; ++i)
        longRuns[i] = (i / 50) % 2 == 0 ? 100 : 102;
    for (Case const& c : { Case { "constant", constant, 3.0, 0.0, 0.0 }, Case { "alternating", alternating, 3.0, 0.0, -1.0 },
             Case { "runs of 10", runs, 1.0, 0.0, 0.8 } }) {
        PairedDifference const d = PairBeans(table, c.midpoint);
        EXPECT_EQ(d.batches, kFastForwardBatches) << c.name;
        EXPECT_NEAR(d.mean, c.mean, 1e-12) << c.name;
        EXPECT_NEAR(d.upper - d.mean, c.halfWidth, 1e-12) << c.name;
        EXPECT_NEAR(d.mean - d.lower, c.halfWidth, 1e-12) << c.name;
        EXPECT_NEAR(d.lagOneCorrelation, c.lagOne, 0.01) << c.name;
    }
    PairedDifference const d = PairBeans(table, longRuns);
    EXPECT_NEAR(d.mean, 1.0, 1e-12);
    EXPECT_GT(d.upper - d.mean, 2.0 * d.plainHalfWidth);
    EXPECT_GT(d.lagOneCorrelation, 0.9);
}

TEST(PairBeans, TooFewBeansGiveNoInterval)
{
    std::vector<std::int32_t> const few(kMinFastForwardBeans - 1, 5);
    EXPECT_EQ(PairBeans(few, few).batches, 0);
}

}
}
