/*
 * Runs a World through long pseudo-random sequences and checks after each step that its positions,
 * speed and mode are still in range. One test walks at full speed over tables that alternate
 * between the midpoint rule and wild thresholds; the other mixes pointer events with walking
 * ticks. Both engines start from fixed seeds, so the round, tick or event number in a failure
 * leads back to the same step.
 */
#include "TestSupport.h"

#include <random>

using namespace tarvik;
using namespace tarvik::test;

namespace {

::testing::AssertionResult InRange(World const& world)
{
    auto const onLine = [](std::int32_t p) { return p >= 0 && p < kPositions; };
    if (!onLine(world.m_beanA) || !onLine(world.m_beanB) || !onLine(world.m_walker))
        return ::testing::AssertionFailure() << "off the line: " << world.m_beanA << " " << world.m_beanB << " "
                                             << world.m_walker;
    if (world.m_speed < 0 || world.m_speed > kMaxSpeed)
        return ::testing::AssertionFailure() << "speed " << world.m_speed;
    // This relies on ModeIdle being the lowest mode and ModeDragWalker the highest; a mode added
    // outside that span would fail here.
    if (world.m_mode < ModeIdle || world.m_mode > ModeDragWalker)
        return ::testing::AssertionFailure() << "mode " << world.m_mode;
    return ::testing::AssertionSuccess();
}

// Thresholds anywhere, even off the line: the walk must stay on it whatever the table says.
void FillWildTable(World& world, std::mt19937& random)
{
    std::uniform_int_distribution<int> threshold(-50, kPositions + 50);
    for (int a = 0; a < kPositions; ++a) {
        // Only the thresholds are wild: the diagonal still holds its own position and both halves
        // still mirror each other, as in a loaded table.
        world.m_threshold[a][a] = a;
        for (int b = 0; b < a; ++b)
            world.m_threshold[a][b] = world.m_threshold[b][a] = threshold(random);
    }
}

}

TEST(Soak, AMillionFullSpeedTicksStayOnTheLine)
{
    std::mt19937 random(20261215);
    auto world = MakeWorld();
    std::uniform_int_distribution<int> position(0, kPositions - 1);
    world->SeedGenerator(static_cast<std::uint32_t>(random()));
    world->m_seed = random();
    constexpr int kRounds = 10;
    constexpr int kTicksPerRound = 100000;
    for (int round = 0; round < kRounds; ++round) {
        // Even rounds use the midpoint rule and odd rounds a new wild table, five of each.
        if (round % 2 == 0)
            FillMidpoint(world->Table(), kPositions);
        else
            FillWildTable(*world, random);
        world->m_beanA = position(random);
        world->m_beanB = position(random);
        world->m_walker = position(random);
        world->m_speed = kMaxSpeed;
        world->m_mode = ModePlaying;
        for (int tick = 0; tick < kTicksPerRound; ++tick) {
            world->WalkTick();
            ASSERT_TRUE(InRange(*world)) << "round " << round << " tick " << tick;
        }
    }
}

TEST(Soak, RandomPointerSequencesKeepTheStateValid)
{
    std::mt19937 random(7);
    auto world = MakeWorld();
    FillMidpoint(world->Table(), kPositions);
    world->SeedGenerator(3);
    world->m_beanA = 10;
    world->m_beanB = 890;
    world->m_walker = 450;
    world->m_speed = kStartSpeed;
    world->m_mode = ModeIdle;

    // Half the presses aim at the buttons and the objects, half anywhere in 16-bit coordinates.
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::uniform_int_distribution<int> event(0, 9);
    std::uniform_int_distribution<int> near(-3, 3);
    int const targetsY[] = { 10, 79, 120 };
    for (int i = 0; i < 1000000; ++i) {
        int x = any(random);
        int y = any(random);
        if (i % 2 == 0) {
            // Ten values folded onto six targets: 0 to 3 come up twice as often as 4 and 5.
            int const pick = event(random) % 6;
            // Built anew for each event because the last two entries follow bean A and the walker
            // as they move.
            int const xs[] = { 314, 422, 616, 368, world->m_beanA + 42, world->m_walker + 42 };
            x = xs[pick] + near(random);
            y = targetsY[pick < 4 ? 0 : pick - 3] + near(random);
        }
        // Out of ten events, three press, three move, one releases and three tick, so presses can
        // follow each other without a release, and moves and releases can come without a press.
        switch (event(random)) {
        case 0:
        case 1:
        case 2:
            world->PointerDown(x, y);
            break;
        case 3:
        case 4:
        case 5:
            world->PointerMove(x);
            break;
        case 6:
            world->PointerUp();
            break;
        default:
            world->WalkTick();
            break;
        }
        ASSERT_TRUE(InRange(*world)) << "event " << i;
    }
}
