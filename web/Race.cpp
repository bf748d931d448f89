#include "web/Race.h"

#include <algorithm>

namespace tarvik {

void RaceLane::Start(std::uint32_t seed, int speed, std::int32_t const* table)
{
    // A world that has played holds its placement generator's state beyond the seed.
    m_session = std::make_unique<WebSession>();
    World& world = GetWorld();
    world.SeedGenerator(seed);
    // The window's start (three placements, then its table, quietly), then the lane's table.
    world.InitWorld(MessagePrompt {});
    if (table)
        std::copy_n(table, kPositions * kPositions, world.Table());
    else
        FillMidpoint(world.Table(), kPositions);
    world.m_mode = ModePlaying;
    world.m_speed = speed;
    m_placed.clear();
}

Redraw RaceLane::Tick()
{
    World& world = GetWorld();
    CRand const generator = world.m_rand;
    std::uint64_t seed = world.m_seed;
    Redraw const redraw = m_session->Tick();
    // The tick's placements again from the generator's values it drew: the same steps as PlaceBean.
    int const draws = DrawsBetween(generator, world.m_rand, kMaxSpeed);
    CRand replay = generator;
    for (int draw = 0; draw < draws && m_placed.size() < kKeptPlacements; ++draw) {
        seed = AdvanceSeed(seed, replay.Next());
        m_placed.push_back(PositionOf(seed));
    }
    return redraw;
}

}
