#pragma once

#include <cstdint>

namespace tarvik {

// The strategy map: one pixel per pair of beans, bean a to the right and bean b upwards, as the
// command line's plot lays out its map; pixel (x, y) shows the pair (x, positions - 1 - y).
inline constexpr int MapColumnOf(int a) { return a; }
inline constexpr int MapRowOf(int positions, int b) { return positions - 1 - b; }

// The map of `table` as R, G, B, A bytes, positions * positions pixels, coloured as the plot
// colours it. Returns the scale's end (the largest departure from the midpoint rule, at least 1).
double FillStrategyMap(std::int32_t const* table, int positions, std::uint8_t* rgba);

}
