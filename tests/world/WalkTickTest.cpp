#include "TestSupport.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A playing world on the midpoint table whose next placements are known: with the seed at 2^32
// the square wraps to 0, so after SeedGenerator(1) the next beans land at 41 and then 127.
class WalkTickTest : public ::testing::Test {
protected:
    WalkTickTest()
    {
        FillMidpoint(m_world->Table(), kPositions);
        m_world->m_mode = ModePlaying;
        m_world->m_speed = kStartSpeed;
        m_world->m_seed = 1ull << 32;
        m_world->SeedGenerator(1);
    }

    void Place(int beanA, int beanB, int walker, int speed)
    {
        m_world->m_beanA = beanA;
        m_world->m_beanB = beanB;
        m_world->m_walker = walker;
        m_world->m_speed = speed;
    }

    static constexpr int kFirstPlacement = 41;
    static constexpr int kSecondPlacement = 127;

    std::unique_ptr<World> m_world { MakeWorld() };
};

}

TEST_F(WalkTickTest, DoesNothingUnlessPlaying)
{
    for (int const mode : { ModeIdle, ModeDragBeanA, ModeDragBeanB, ModeDragWalker }) {
        Place(600, 200, 600, 255);
        m_world->m_mode = mode;
        EXPECT_EQ(m_world->WalkTick(), RedrawNone) << mode;
        EXPECT_EQ(m_world->m_beanA, 600);
        EXPECT_EQ(m_world->m_beanB, 200);
        EXPECT_EQ(m_world->m_walker, 600);
        EXPECT_EQ(m_world->m_seed, 1ull << 32);
    }
}

TEST_F(WalkTickTest, SpeedZeroOnlyOrdersTheBeansAndRedrawsTheBand)
{
    Place(600, 200, 400, 0);
    EXPECT_EQ(m_world->WalkTick(), RedrawWalkerBand);
    EXPECT_EQ(m_world->m_beanA, 200);
    EXPECT_EQ(m_world->m_beanB, 600);
    EXPECT_EQ(m_world->m_walker, 400);
}

TEST_F(WalkTickTest, FullSpeedFollowsTheMidpointLine)
{
    Place(100, 800, 400, 255); // line at 450: the walker heads left and takes 255 steps
    EXPECT_EQ(m_world->WalkTick(), RedrawWalkerBand);
    EXPECT_EQ(m_world->m_walker, 145);
    EXPECT_EQ(m_world->m_beanA, 100);
    EXPECT_EQ(m_world->m_beanB, 800);
}

struct StepCase {
    char const* name;
    int beanA, beanB, walker, speed;
    int expectedWalker;
    Redraw expectedRedraw;
};

class WalkStepTest : public WalkTickTest, public ::testing::WithParamInterface<StepCase> { };

TEST_P(WalkStepTest, MovesOrEatsAsTheTableSays)
{
    auto const& c = GetParam();
    Place(c.beanA, c.beanB, c.walker, c.speed);
    EXPECT_EQ(m_world->WalkTick(), c.expectedRedraw);
    EXPECT_EQ(m_world->m_walker, c.expectedWalker);
}

INSTANTIATE_TEST_SUITE_P(Steps, WalkStepTest,
    ::testing::Values(
        // Threshold of 100 and 300 is 200: a walker on the line goes for the right bean.
        StepCase { "OnTheLineGoesRight", 100, 300, 200, 1, 201, RedrawWalkerBand },
        StepCase { "LeftOfTheLineGoesLeft", 100, 300, 199, 1, 198, RedrawWalkerBand },
        StepCase { "ReachesABeanInTheLastStepWithoutEatingIt", 100, 300, 103, 3, 100, RedrawWalkerBand },
        StepCase { "StopsAtTheLeftEndAndEats", 0, 899, 1, 2, 0, RedrawAll },
        StepCase { "ReachesTheRightEnd", 0, 899, 898, 1, 899, RedrawWalkerBand },
        StepCase { "BothBeansAtOnePlace", 500, 500, 480, 5, 485, RedrawWalkerBand },
        StepCase { "OutsideBothBeansMeetsTheNearer", 300, 100, 50, 10, 60, RedrawWalkerBand }),
    [](auto const& testCase) { return testCase.param.name; });

TEST_F(WalkTickTest, EatingCountsAsAStepAndAsksForAFullRepaint)
{
    Place(300, 100, 100, 3); // ordered to 100 and 300, walker on the left bean
    EXPECT_EQ(m_world->WalkTick(), RedrawAll);
    // Step 1 eats bean A at 100; the new bean at 41 is left of the walker. Line of 41 and 300 is 171:
    // the walker at 100 heads left for two steps.
    EXPECT_EQ(m_world->m_beanA, kFirstPlacement);
    EXPECT_EQ(m_world->m_beanB, 300);
    EXPECT_EQ(m_world->m_walker, 98);
}

TEST_F(WalkTickTest, WalkerOnBothBeansEatsBeanAFirstThenBeanB)
{
    Place(500, 500, 500, 1);
    EXPECT_EQ(m_world->WalkTick(), RedrawAll);
    EXPECT_EQ(m_world->m_beanA, kFirstPlacement);
    EXPECT_EQ(m_world->m_beanB, 500);
    EXPECT_EQ(m_world->WalkTick(), RedrawAll);
    EXPECT_EQ(m_world->m_beanA, kFirstPlacement);
    EXPECT_EQ(m_world->m_beanB, kSecondPlacement);
    EXPECT_EQ(m_world->m_walker, 500);
}

TEST_F(WalkTickTest, StepsOntoTheOtherBeanAndEatsItNext)
{
    // A line at 40 sends a walker at 95 toward the right bean at 300; after five steps it stands on
    // the left bean at 100, and the sixth step eats that bean instead of moving on.
    m_world->m_threshold[100][300] = m_world->m_threshold[300][100] = 40;
    Place(100, 300, 95, 6);
    EXPECT_EQ(m_world->WalkTick(), RedrawAll);
    EXPECT_EQ(m_world->m_walker, 100);
    EXPECT_EQ(m_world->m_beanA, kFirstPlacement);
    EXPECT_EQ(m_world->m_beanB, 300);
}

TEST_F(WalkTickTest, KeepsTheBeansInOrderAfterEveryPlacement)
{
    // Beans 50 and 60, walker on 60. It eats 60; the new bean lands at 41, left of the bean at 50.
    // It walks down and eats 50 in step 11; the next bean lands at 127, right of the bean at 41,
    // and the walker now stands between 41 and 127, left of their line at 84: it must head left.
    // Ordering only once per tick would have read the pair as (127, 41) and sent it right.
    Place(50, 60, 60, 20);
    EXPECT_EQ(m_world->WalkTick(), RedrawAll);
    EXPECT_EQ(m_world->m_beanA, kFirstPlacement);
    EXPECT_EQ(m_world->m_beanB, kSecondPlacement);
    EXPECT_EQ(m_world->m_walker, 50 - 8);
}

TEST_F(WalkTickTest, ReadsTheTableCellOfTheOrderedPair)
{
    // A table whose line for (100, 300) lies at 290, stored only in [100][300] and its mirror.
    m_world->m_threshold[100][300] = m_world->m_threshold[300][100] = 290;
    Place(300, 100, 250, 1);
    m_world->WalkTick();
    EXPECT_EQ(m_world->m_walker, 249);
}

TEST_F(WalkTickTest, ATimerTickAlwaysRunsWhilePlayingAndNeverDrawsBoth)
{
    Place(100, 800, 400, 255);
    for (int tick = 0; tick < 2000; ++tick) {
        std::uint64_t const seedBefore = m_world->m_seed;
        Redraw const redraw = m_world->WalkTick();
        ASSERT_NE(redraw, RedrawNone);
        // A full repaint exactly when a placement happened.
        ASSERT_EQ(redraw == RedrawAll, m_world->m_seed != seedBefore);
        ASSERT_LE(m_world->m_beanA, m_world->m_beanB);
    }
}

TEST_F(WalkTickTest, ReportsTheBeansEatenAndWhereTheNewOnesWent)
{
    struct Case {
        char const* name;
        int beanA, beanB, walker, speed;
        std::int32_t eaten;
        std::vector<std::int32_t> placed;
    };
    Case const cases[] {
        { "walking only", 100, 300, 200, 5, 0, {} },
        { "one bean", 300, 100, 100, 3, 1, { kFirstPlacement } },
        { "two beans in one tick, each placement in order", 50, 60, 60, 20, 2, { kFirstPlacement, kSecondPlacement } },
        { "speed zero", 100, 300, 100, 0, 0, {} },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        m_world->m_seed = 1ull << 32;
        m_world->SeedGenerator(1);
        Place(test.beanA, test.beanB, test.walker, test.speed);
        std::vector<std::int32_t> placed { -1 };
        TickReport report { 99, &placed };
        Redraw const redraw = m_world->WalkTick(report);
        EXPECT_EQ(report.m_eaten, test.eaten);
        std::vector<std::int32_t> expected { -1 };
        expected.insert(expected.end(), test.placed.begin(), test.placed.end());
        EXPECT_EQ(placed, expected) << "appended after what was there";
        EXPECT_EQ(redraw, test.eaten > 0 ? RedrawAll : RedrawWalkerBand);
    }
    // Not playing: nothing eaten, and the report says so.
    m_world->m_mode = ModeIdle;
    TickReport report { 5, nullptr };
    EXPECT_EQ(m_world->WalkTick(report), RedrawNone);
    EXPECT_EQ(report.m_eaten, 0);
}
