#pragma once

#include "world/StrategyTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tarvik {

// How far a table's threshold lies from the midpoint rule's, and the colour that the strategy
// map gives it: blue below zero, white at zero, red above, saturated at +-range. The command
// line's plot and the page's map both colour with this, so the two pictures agree pixel for pixel.
// Header only and free of any platform: the page's WebAssembly modules include it as it stands.

struct DepartureRgb {
    std::uint8_t red { 255 };
    std::uint8_t green { 255 };
    std::uint8_t blue { 255 };
};

// t[a][b] - midpoint(a, b), from the cell as stored (not its effective value).
inline double DepartureOf(std::int32_t const* table, int positions, int a, int b)
{
    std::size_t const cell = static_cast<std::size_t>(a) * static_cast<std::size_t>(positions) + static_cast<std::size_t>(b);
    return static_cast<double>(table[cell]) - MidpointThreshold(a, b);
}

// The scale's end: the largest departure over every cell, and never below 1.
inline double DepartureRange(std::int32_t const* table, int positions)
{
    double range = 1.0;
    for (int a = 0; a < positions; ++a) {
        for (int b = 0; b < positions; ++b)
            range = std::max(range, std::abs(DepartureOf(table, positions, a, b)));
    }
    return range;
}

inline DepartureRgb DepartureColour(double value, double range)
{
    double const s = std::clamp(value / range, -1.0, 1.0);
    auto const fade = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - std::abs(s))));
    if (s >= 0)
        return { 255, fade, fade };
    return { fade, fade, 255 };
}

}
