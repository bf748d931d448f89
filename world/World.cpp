#include "World.h"

namespace tarvik {

std::int32_t World::PlaceBean()
{
    auto const r = static_cast<std::int64_t>(m_rand.Next());
    // The square wraps modulo 2^64; the quotient is below 2^64 / 3, so adding r cannot overflow.
    m_seed = m_seed * m_seed / 3u + static_cast<std::uint64_t>(r);
    return static_cast<std::int32_t>(m_seed % static_cast<std::uint64_t>(kPositions));
}

void World::InitWorld(const MessageBox& messageBox)
{
    m_beanA = PlaceBean();
    m_beanB = PlaceBean();
    m_walker = PlaceBean();
    m_mode = ModeIdle;
    m_speed = kStartSpeed;
    LoadStrategyTable(messageBox);
}

}
