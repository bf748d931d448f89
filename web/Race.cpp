#include "web/Race.h"

#include <algorithm>

namespace tarvik {

void RaceLane::Start(std::uint32_t seed, int speed, std::int32_t const* table)
{
    // A world that has played holds its placement generator's state beyond the seed.
    // The lane keeps the scale the page chose for it.
    int const scale = m_session->Scale();
    m_session = std::make_unique<WebSession>();
    m_session->SetScale(scale);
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
    PlaySession& play = m_session->Play();
    play.KeepPlacements(m_placed.size() < kKeptPlacements ? &m_placed : nullptr);
    Redraw const redraw = play.Tick();
    if (m_placed.size() > kKeptPlacements)
        m_placed.resize(kKeptPlacements);
    return redraw;
}

}
