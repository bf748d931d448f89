// The strategy lab's platform-free parts, natively: drags from the map, the race's worlds, the
// states where the nearer bean is wrong, and the map's layout.

#include "web/NearerBean.h"
#include "web/Race.h"
#include "web/StrategyMap.h"
#include "web/WorldDrags.h"

#include "solver/DepartureColour.h"
#include "solver/Iterate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace tarvik {
namespace {

// Sets the fields directly instead of calling InitWorld, so a test knows exactly where both beans
// and the walker are.
std::unique_ptr<World> IdleWorld(int beanA, int beanB, int walker)
{
    auto world = std::make_unique<World>();
    FillMidpoint(world->Table(), kPositions);
    world->m_beanA = beanA;
    world->m_beanB = beanB;
    world->m_walker = walker;
    world->m_speed = kStartSpeed;
    world->m_mode = ModeIdle;
    return world;
}

// Bean A must land on a and bean B on b, not merely the pair on the two places: from 700,100 to
// 300,500 the beans have to pass each other.
TEST(WorldDrags, PutTheBeansOnAnyPairWhereverTheyLay)
{
    struct Case {
        int beanA, beanB, a, b;
    };
    // Beans together, on each other's target, a press's width apart, at the ends of the line.
    Case const cases[] = {
        { 100, 700, 300, 500 }, { 700, 100, 300, 500 }, { 400, 400, 100, 800 }, { 400, 400, 400, 800 },
        { 400, 400, 100, 400 }, { 400, 400, 250, 250 }, { 400, 403, 403, 400 }, { 100, 700, 700, 100 },
        { 100, 104, 101, 103 }, { 0, 899, 899, 0 }, { 5, 6, 0, 0 }, { 300, 600, 300, 600 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beanA << "," << c.beanB << " -> " << c.a << "," << c.b);
        auto world = IdleWorld(c.beanA, c.beanB, 450);
        Redraw const redraw = DragBeansTo(*world, c.a, c.b);
        EXPECT_EQ(std::tie(world->m_beanA, world->m_beanB), std::tie(c.a, c.b));
        // The walker stays at 450 even where a bean's way leads across it, as from 100 to 700.
        EXPECT_EQ(world->m_walker, 450);
        EXPECT_EQ(world->m_mode, ModeIdle);
        // Only the last case, 300,600 to itself, changes nothing and needs no redraw; swapping the
        // beans counts as a change.
        EXPECT_EQ(redraw, c.beanA == c.a && c.beanB == c.b ? RedrawNone : RedrawAll);
    }
}

TEST(WorldDrags, MoveTheWalkerAloneAndNothingWhileTheWorldIsNotIdle)
{
    auto world = IdleWorld(100, 700, 450);
    EXPECT_EQ(DragWalkerTo(*world, 103), RedrawAll); // the press repaints all, as in the window
    EXPECT_EQ(std::tie(world->m_beanA, world->m_beanB, world->m_walker, world->m_mode), std::make_tuple(100, 700, 103, +ModeIdle));

    // The world still has the beans at 100 and 700 and the walker at 103 from the drag above, and
    // each refused drag must leave all of that and the mode alone.
    for (std::int32_t mode : { +ModePlaying, +ModeDragBeanA, +ModeDragWalker }) {
        SCOPED_TRACE(mode);
        world->m_mode = mode;
        EXPECT_EQ(DragBeansTo(*world, 5, 6), RedrawNone);
        EXPECT_EQ(DragWalkerTo(*world, 5), RedrawNone);
        EXPECT_EQ(std::tie(world->m_beanA, world->m_beanB, world->m_walker, world->m_mode), std::make_tuple(100, 700, 103, mode));
    }
}

// The walk one step at a time, with each bean placed noted as the bean that was not there before.
struct SteppedWorld {
    std::unique_ptr<World> world { std::make_unique<World>() };
    std::int64_t eaten { 0 };
    std::vector<std::int32_t> placed {};

    SteppedWorld(std::uint32_t seed, std::int32_t const* table)
    {
        // The seed comes before InitWorld, and the table after it, so that whatever InitWorld
        // leaves in the table is overwritten.
        world->SeedGenerator(seed);
        world->InitWorld(MessagePrompt {});
        if (table)
            std::copy_n(table, kPositions * kPositions, world->Table());
        else
            FillMidpoint(world->Table(), kPositions);
        world->m_mode = ModePlaying;
        // At speed 1 a tick is a single step, so no tick can hide a second bean eaten.
        world->m_speed = 1;
    }

    void Steps(std::int64_t count)
    {
        for (std::int64_t i = 0; i < count; ++i) {
            // Both places are noted before the step, because eating replaces one of them.
            std::int32_t const low = std::min(world->m_beanA, world->m_beanB);
            std::int32_t const high = std::max(world->m_beanA, world->m_beanB);
            if (world->WalkTick() == RedrawAll) {
                ++eaten;
                // The walker now stands where the eaten bean lay, so the other one remains, and
                // taking it from the new sum leaves the bean just placed. With beans at 100 and
                // 700 and the walker arriving at 100, a new bean at 250 gives 250 + 700 - 700 =
                // 250. This works whichever of A and B was replaced.
                std::int32_t const remaining = world->m_walker == low ? high : low;
                placed.push_back(world->m_beanA + world->m_beanB - remaining);
            }
        }
    }
};

TEST(Race, BothWorldsPlaceTheSameBeansInTurnAndCountAsTheWorldWalks)
{
    // A table that leaves the nearer bean often: every threshold at the left bean's right neighbour.
    std::vector<std::int32_t> leftmost(static_cast<std::size_t>(kPositions) * kPositions);
    // A walker goes left only below the threshold. For beans at 10 and 20 it is 11, so every
    // walker from 11 to 19 goes right, even the one next to the left bean.
    for (int a = 0; a < kPositions; ++a) {
        for (int b = 0; b < kPositions; ++b)
            leftmost[static_cast<std::size_t>(a) * kPositions + b] = a == b ? a : std::min(a, b) + 1;
    }
    for (int speed : { 1, 7, 255 }) {
        SCOPED_TRACE(speed);
        constexpr std::uint32_t kSeed = 12345;
        RaceLane table;
        RaceLane midpoint;
        table.Start(kSeed, speed, leftmost.data());
        midpoint.Start(kSeed, speed, nullptr);
        // Shows that each lane took its own table, and that a null table means the midpoint: 15
        // for beans at 10 and 20.
        EXPECT_EQ(table.GetWorld().m_threshold[10][20], 11);
        EXPECT_EQ(midpoint.GetWorld().m_threshold[10][20], 15);

        // Division rounds down, so the stepped worlds walk ticks * speed steps and not 60000: at
        // speed 7 that is 8571 * 7 = 59997, at 255 it is 235 * 255 = 59925.
        int const ticks = 60000 / speed;
        for (int tick = 0; tick < ticks; ++tick) {
            table.Tick();
            midpoint.Tick();
        }
        SteppedWorld steppedTable(kSeed, leftmost.data());
        SteppedWorld steppedMidpoint(kSeed, nullptr);
        steppedTable.Steps(std::int64_t { ticks } * speed);
        steppedMidpoint.Steps(std::int64_t { ticks } * speed);

        // A lane takes several steps in a tick, and must still count and place as if it had taken
        // them singly, also when a bean is eaten in mid-tick.
        for (auto [lane, stepped] : { std::pair { &table, &steppedTable }, std::pair { &midpoint, &steppedMidpoint } }) {
            EXPECT_EQ(lane->Session().Steps(), std::int64_t { ticks } * speed);
            EXPECT_EQ(lane->Session().Eaten(), stepped->eaten);
            EXPECT_EQ(lane->Placed(), stepped->placed);
            EXPECT_EQ(std::tie(lane->GetWorld().m_beanA, lane->GetWorld().m_beanB, lane->GetWorld().m_walker),
                std::tie(stepped->world->m_beanA, stepped->world->m_beanB, stepped->world->m_walker));
        }
        // The same beans in the same order; the two worlds eat them at different times.
        std::size_t const common = std::min(table.Placed().size(), midpoint.Placed().size());
        // Keeps the comparison below from passing on an empty or very short common part.
        EXPECT_GT(common, 100u);
        EXPECT_TRUE(std::equal(table.Placed().begin(), table.Placed().begin() + static_cast<std::ptrdiff_t>(common), midpoint.Placed().begin()));
        // Different counts show that the two tables really led to different walks.
        EXPECT_NE(table.Session().Eaten(), midpoint.Session().Eaten());

        // A lane started again is the same race from the start, whatever it played before.
        std::vector<std::int32_t> const placed = table.Placed();
        // The list was copied first, since starting again clears the lane's own.
        table.Start(kSeed, speed, leftmost.data());
        for (int tick = 0; tick < ticks; ++tick)
            table.Tick();
        EXPECT_EQ(table.Session().Eaten(), steppedTable.eaten);
        EXPECT_EQ(table.Placed(), placed);
    }
}

// Every state (a, b, walker) where the table and the nearer bean choose differently, and the most
// that the table's choice saves over the nearer bean's in any of a pair's walkers, the slow way.
struct Differences {
    std::set<std::tuple<int, int, int>> states;
    std::vector<std::tuple<int, int, double>> bestSavings;
};

// Tries every walker strictly between the beans of every pair with a < b; the other half of the
// table is not read.
Differences FindSlowly(std::vector<std::int32_t> const& table, int positions, ValueTable const& values)
{
    Differences found;
    for (int a = 0; a < positions; ++a) {
        for (int b = a + 1; b < positions; ++b) {
            bool any = false;
            // Far below any real saving, so that a pair whose savings are all negative still
            // reports its largest one.
            double best = -1e300;
            for (int w = a + 1; w < b; ++w) {
                bool const tableLeft = w < table[CellIndex(positions, a, b)];
                // A walker in the exact middle goes right, as with the midpoint table: for beans
                // at 10 and 20, walker 15 is not below 15.
                bool const nearerLeft = w - a < b - w;
                if (tableLeft == nearerLeft)
                    continue;
                // The steps to the bean plus the value of the state after eating it, indexed by
                // the eaten bean first and the remaining one second. For beans 10 and 20 and
                // walker 12, values of 9 and 1 give left 2 + 9 = 11 and right 8 + 1 = 9.
                double const left = (w - a) + values[StateIndex(positions, a, b)];
                double const right = (b - w) + values[StateIndex(positions, b, a)];
                found.states.insert({ a, b, w });
                // The nearer bean's cost less the table's. In the example above a table that goes
                // right saves 11 - 9 = 2 steps.
                best = std::max(best, tableLeft ? right - left : left - right);
                any = true;
            }
            if (any)
                found.bestSavings.emplace_back(a, b, best);
        }
    }
    return found;
}

// Compares the departures found with the slow search in both directions, so a missing state fails
// as much as an extra one.
void ExpectDeparturesFound(std::vector<std::int32_t> const& table, int positions, ValueTable const& values)
{
    std::vector<NearerBeanDeparture> const departures = FindNearerBeanDepartures(table.data(), positions, values);
    Differences const slow = FindSlowly(table, positions, values);
    std::set<std::tuple<int, int, int>> listed;
    std::vector<std::tuple<int, int, double>> savings;
    for (NearerBeanDeparture const& d : departures) {
        // A departure covers a run of walkers with both ends included; it is spread out into
        // single states for the comparison.
        for (int w = d.firstWalker; w <= d.lastWalker; ++w)
            listed.insert({ d.a, d.b, w });
        savings.emplace_back(d.a, d.b, d.stepsSaved);
        EXPECT_EQ(d.threshold, EffectiveThreshold(table[CellIndex(positions, d.a, d.b)], d.a, d.b));
        EXPECT_EQ(d.midpoint, MidpointThreshold(d.a, d.b));
    }
    EXPECT_EQ(listed, slow.states);
    // Departures come ordered by size, the slow search's pairs by a and b, so they are brought
    // into the same order first.
    std::sort(savings.begin(), savings.end());
    // Must stop the function here, since the loop below indexes both lists.
    ASSERT_EQ(savings.size(), slow.bestSavings.size());
    for (std::size_t i = 0; i < savings.size(); ++i)
        EXPECT_NEAR(std::get<2>(savings[i]), std::get<2>(slow.bestSavings[i]), 1e-9);
    // The largest departures first, the largest savings first among equals.
    EXPECT_TRUE(std::is_sorted(departures.begin(), departures.end(), [](NearerBeanDeparture const& x, NearerBeanDeparture const& y) {
        return std::make_tuple(x.Positions(), x.stepsSaved) > std::make_tuple(y.Positions(), y.stepsSaved);
    }));
}

TEST(NearerBean, ListsExactlyTheStatesWhereTheTableLeavesTheNearerBean)
{
    constexpr int kSmall = 40;
    // A fixed seed makes each run test the same table. The values are random too and solve
    // nothing, so a departure may cost steps and must be listed all the same.
    std::mt19937 random(5);
    std::vector<std::int32_t> table(static_cast<std::size_t>(kSmall) * kSmall);
    ValueTable values(table.size());
    for (double& value : values)
        value = std::uniform_real_distribution<double>(-30.0, 30.0)(random);
    // Thresholds anywhere, off the line included: only their effective values count.
    for (int a = 0; a < kSmall; ++a) {
        table[CellIndex(kSmall, a, a)] = a;
        // For beans at 10 and 20 the threshold falls between 5 and 25. Up to 11 every walker
        // between them goes right, from 20 on every one goes left. Both halves of the table get
        // the same number.
        for (int b = a + 1; b < kSmall; ++b)
            table[CellIndex(kSmall, a, b)] = table[CellIndex(kSmall, b, a)] = std::uniform_int_distribution<int>(a - 5, b + 5)(random);
    }
    ExpectDeparturesFound(table, kSmall, values);

    // The midpoint table never leaves the nearer bean, so the list is empty whatever the values
    // are.
    FillMidpoint(table.data(), kSmall);
    EXPECT_TRUE(FindNearerBeanDepartures(table.data(), kSmall, values).empty());
}

TEST(NearerBean, TheOptimumSavesStepsWhereverItLeavesTheNearerBean)
{
    constexpr int kSmall = 120;
    IterationOptions options;
    options.positions = kSmall;
    Solution const solution = SolveStrategy(options);
    // Without convergence the values would not belong to the optimum, and the savings below would
    // mean nothing.
    ASSERT_TRUE(solution.iteration.converged);
    ExpectDeparturesFound(solution.table, kSmall, solution.iteration.values);
    std::vector<NearerBeanDeparture> const departures = FindNearerBeanDepartures(solution.table.data(), kSmall, solution.iteration.values);
    ASSERT_FALSE(departures.empty());
    // An optimal choice cannot cost more than the nearer bean; the small allowance is for what the
    // iteration leaves unsettled and for rounding.
    for (NearerBeanDeparture const& d : departures)
        EXPECT_GE(d.stepsSaved, -1e-6) << d.a << "," << d.b;
    // The first departure is the widest, not necessarily the one that saves most, but it must save
    // a real amount and not just rounding.
    EXPECT_GT(departures.front().stepsSaved, 1.0);
}

TEST(StrategyMap, LaysPairsOutAsThePlotDoesAndColoursThemByTheirDeparture)
{
    constexpr int kSmall = 6;
    std::vector<std::int32_t> table(kSmall * kSmall);
    FillMidpoint(table.data(), kSmall);
    // Two to the right of the midpoint, in both halves of the table: the largest departure, which
    // sets the scale of 2.0 returned below.
    table[CellIndex(kSmall, 1, 4)] = table[CellIndex(kSmall, 4, 1)] = MidpointThreshold(1, 4) + 2;
    table[CellIndex(kSmall, 0, 5)] = MidpointThreshold(0, 5) - 1; // one side only: the map is not symmetric then
    std::vector<std::uint8_t> rgba(kSmall * kSmall * 4);
    EXPECT_EQ(FillStrategyMap(table.data(), kSmall, rgba.data()), 2.0);
    auto const pixel = [&](int a, int b) {
        // Rows come first, each kSmall pixels of four bytes.
        std::uint8_t const* p = &rgba[(static_cast<std::size_t>(MapRowOf(kSmall, b)) * kSmall + MapColumnOf(a)) * 4];
        return std::make_tuple(p[0], p[1], p[2], p[3]);
    };
    // A departure of +2 on a scale of 2 is full red.
    EXPECT_EQ(pixel(1, 4), std::make_tuple(255, 0, 0, 255));
    // A departure of -1 on the same scale is half strength: blue stays at 255, and red and green
    // drop to 128.
    EXPECT_EQ(pixel(0, 5), std::make_tuple(128, 128, 255, 255));
    // The mirrored entry was left at the midpoint, so it is white.
    EXPECT_EQ(pixel(5, 0), std::make_tuple(255, 255, 255, 255));
    // b upwards: the pair (0, 5) is in the top left corner.
    EXPECT_EQ(std::get<0>(std::make_tuple(rgba[0], rgba[1], rgba[2])), 128);

    FillMidpoint(table.data(), kSmall);
    // With no departure at all the scale is 1, not 0.
    EXPECT_EQ(FillStrategyMap(table.data(), kSmall, rgba.data()), 1.0);
}

}
}
