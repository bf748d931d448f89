#pragma once

#include "web/WebSession.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvik {

// One of the race's two worlds: a session of its own that starts as the window does with the
// race's seed, plays with its table at the race's speed, and keeps the positions of the beans
// that it places, in order. Both worlds draw the same generator's values, so the n-th bean
// placed lies at the same position in both; only when it comes differs.
class RaceLane {
public:
    // Beans placed that are kept; the count goes on beyond them.
    static constexpr std::size_t kKeptPlacements = std::size_t { 1 } << 20;

    // A new world and new counts: `table` is copied; without one the lane takes the midpoint rule.
    void Start(std::uint32_t seed, int speed, std::int32_t const* table);

    Redraw Tick();

    WebSession& Session() { return *m_session; }
    World& GetWorld() { return m_session->GetWorld(); }
    std::vector<std::int32_t> const& Placed() const { return m_placed; }

private:
    std::unique_ptr<WebSession> m_session { std::make_unique<WebSession>() };
    std::vector<std::int32_t> m_placed {};
};

}
