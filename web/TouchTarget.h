#pragma once

#include "world/World.h"

#include <optional>

namespace tarvik {

// A client pixel that the world's own hit test takes as a press on one item.
struct HitPoint {
    int m_x { 0 };
    int m_y { 0 };
};

// Where a finger's press grabs: of the items the world tests in its present mode (idle: "Go",
// bean A, bean B, the walker; otherwise "+", "-", "Stop"), the one whose hit area lies nearest
// to (x, y), if within `radius`, and the point of that area nearest to the press. (x, y) and
// `radius` are in client pixels, fractional: pixel (i, j) covers [i, i + 1) x [j, j + 1).
// Of two areas at the same distance the one the world tests later wins, as in the world.
std::optional<HitPoint> NearestHitPoint(World const& world, double x, double y, double radius);

}
