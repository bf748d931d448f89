/*
 * Draws the starting positions from one running seed, so each placement depends on those before
 * it.
 */
#include "World.h"

namespace tarvik {

std::int32_t World::PlaceBean()
{
    m_seed = AdvanceSeed(m_seed, m_rand.Next());
    return PositionOf(m_seed);
}

void World::InitWorld(const MessagePrompt& messageBox, const char* installedPath)
{
    PlaceAtStart();
    LoadStrategyTable(messageBox, kSolutionFile, installedPath);
}

void World::PlaceAtStart()
{
    // Swapping these calls would swap the positions drawn.
    m_beanA = PlaceBean();
    m_beanB = PlaceBean();
    m_walker = PlaceBean();
    m_mode = ModeIdle;
    m_speed = kStartSpeed;
}

}
