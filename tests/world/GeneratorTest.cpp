/*
 * Checks how the two beans and the walker are placed at random, from single generator values up to
 * a whole new world. A draw from CRand is mixed into the 64-bit seed by AdvanceSeed, and
 * PositionOf reduces that seed to a place on the line. PlaceBean takes one such step and InitWorld
 * three, so the world's seed and its generator advance together and the order of the draws decides
 * where each item lands.
 */
#include "TestSupport.h"

#include <vector>

using namespace tarvik;
using namespace tarvik::test;

TEST(CRand, MatchesTheCLibrarySequence)
{
    CRand rand;
    rand.Seed(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(rand.Next());
    EXPECT_EQ(values, (std::vector<int> { 41, 18467, 6334, 26500, 19169 }));
}

TEST(CRand, StaysWithinItsRange)
{
    CRand rand;
    rand.Seed(0xDEADBEEF);
    for (int i = 0; i < 100000; ++i) {
        int const value = rand.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, CRand::kMax);
    }
}

struct SeedCase {
    std::uint64_t seed;
    int r;
    std::uint64_t nextSeed;
    std::int32_t position;
};

// The next seed is seed * seed / 3 + r, modulo 2^64, and the position is that seed modulo 900: 977
// squared is 954529, a third of it 318176, and 318176 % 900 = 476.
class AdvanceSeedTest : public ::testing::TestWithParam<SeedCase> { };

TEST_P(AdvanceSeedTest, SquaresDividesAndAdds)
{
    auto const& c = GetParam();
    std::uint64_t const next = AdvanceSeed(c.seed, c.r);
    EXPECT_EQ(next, c.nextSeed);
    EXPECT_EQ(PositionOf(next), c.position);
}

INSTANTIATE_TEST_SUITE_P(Placement, AdvanceSeedTest,
    ::testing::Values(
        SeedCase { 0, 977, 977, 77 },
        SeedCase { 977, 0, 318176, 476 },
        // The square of 2^32 and of 2^64 - 1 wrap to 0 and 1: the seed becomes r.
        SeedCase { 1ull << 32, 5, 5, 5 },
        SeedCase { ~0ull, 5, 5, 5 },
        // The square's top bit is set: the division must be unsigned.
        SeedCase { 3ull << 30, 0, 3ull << 60, 228 },
        SeedCase { 0, 32767, 32767, 367 }));

TEST(PlaceBean, DrawsOneValueOfTheGeneratorPerCall)
{
    auto world = MakeWorld();
    world->SeedGenerator(1);
    // With a zero seed the square adds nothing, so the first result is the draw itself, 41.
    world->m_seed = 0;
    EXPECT_EQ(world->PlaceBean(), 41 % kPositions);
    EXPECT_EQ(world->m_seed, 41u);
    // 41^2 / 3 = 560, plus the second value 18467.
    EXPECT_EQ(world->PlaceBean(), (560 + 18467) % kPositions);
    EXPECT_EQ(world->m_seed, 560u + 18467u);
}

TEST(InitWorld, PlacesBeanABeanBAndTheWalkerThenIdlesAtSpeedSeven)
{
    ScratchFolder folder;
    MessageLog log;
    auto world = MakeWorld();
    // Values that a new world must not keep, so that the resets checked below can be seen.
    world->m_mode = ModePlaying;
    world->m_speed = 200;

    // The same three draws made by hand, from the same starting seed (0 for a new world).
    CRand rand;
    rand.Seed(12345);
    std::uint64_t seed = 0;
    std::int32_t expected[3];
    for (auto& position : expected) {
        seed = AdvanceSeed(seed, rand.Next());
        position = PositionOf(seed);
    }

    world->SeedGenerator(12345);
    world->InitWorld(log.Box());
    EXPECT_EQ(world->m_beanA, expected[0]);
    EXPECT_EQ(world->m_beanB, expected[1]);
    EXPECT_EQ(world->m_walker, expected[2]);
    EXPECT_EQ(world->m_seed, seed);
    EXPECT_EQ(world->m_mode, ModeIdle);
    EXPECT_EQ(world->m_speed, kStartSpeed);
    // The next draw is the fourth value: InitWorld took exactly three.
    EXPECT_EQ(world->m_rand.Next(), rand.Next());
}

// Equal positions need equal starting seeds as well as equal generators; two new worlds have both.
TEST(InitWorld, IsReproducibleFromTheGeneratorSeed)
{
    ScratchFolder folder;
    auto first = MakeWorld();
    auto second = MakeWorld();
    first->SeedGenerator(7);
    second->SeedGenerator(7);
    first->InitWorld({});
    second->InitWorld({});
    EXPECT_EQ(first->m_beanA, second->m_beanA);
    EXPECT_EQ(first->m_beanB, second->m_beanB);
    EXPECT_EQ(first->m_walker, second->m_walker);
}
