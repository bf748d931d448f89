/*
 * Paints two square RGBA pictures into buffers the caller provides, positions * positions * 4
 * bytes each. Both write their pixels through Put and place rows with MapRowOf, so position 0 lies
 * in the bottom row. The step map colours pairs by departure and darkens the changed ones in a
 * second pass; the value map first finds its own range, then scales each value onto the yellow to
 * blue ramp.
 */
#include "web/StepMaps.h"

#include "web/StrategyMap.h"

#include "solver/DepartureColour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tarvik {

namespace {

// From a pale yellow for the fewest steps to come to a deep blue for the most: a ramp that stays
// readable without colour vision, its lightness falling all the way.
constexpr ValueRgb kFewest { 255, 247, 188 };
constexpr ValueRgb kMost { 8, 48, 107 };

std::uint8_t Blend(std::uint8_t from, std::uint8_t to, double fraction)
{
    // The bytes promote to int, so a falling channel has a negative difference: red from 255 to 8
    // at 0.5 is 131.5, rounded to 132.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * fraction));
}

void Put(std::uint8_t* rgba, int positions, int column, int row, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    std::uint8_t* out = rgba + (static_cast<std::size_t>(row) * static_cast<std::size_t>(positions) + static_cast<std::size_t>(column)) * 4;
    out[0] = red;
    out[1] = green;
    out[2] = blue;
    out[3] = 0xFF;
}

}

ValueRgb ValueColour(double fraction)
{
    double const f = std::clamp(fraction, 0.0, 1.0);
    return { Blend(kFewest.red, kMost.red, f), Blend(kFewest.green, kMost.green, f), Blend(kFewest.blue, kMost.blue, f) };
}

void FillStepMap(std::int32_t const* table, int positions, double range, std::vector<std::uint32_t> const& changedCells, std::uint8_t* rgba)
{
    auto const colour = [&](int a, int b, bool changed) {
        DepartureRgb const rgb = DepartureColour(DepartureOf(table, positions, a, b), range);
        auto const shade = [changed](std::uint8_t value) { return changed ? static_cast<std::uint8_t>(std::lround(value * kChangedPairShade)) : value; };
        Put(rgba, positions, MapColumnOf(a), MapRowOf(positions, b), shade(rgb.red), shade(rgb.green), shade(rgb.blue));
    };
    for (int b = 0; b < positions; ++b) {
        for (int a = 0; a < positions; ++a)
            colour(a, b, false);
    }
    auto const n = static_cast<std::uint32_t>(positions);
    // Must follow the full pass, whose pixels it overwrites. With 10 positions, cell 27 is the
    // pair (2, 7), and (7, 2) is shaded with it.
    for (std::uint32_t cell : changedCells) {
        int const a = static_cast<int>(cell / n);
        int const b = static_cast<int>(cell % n);
        colour(a, b, true);
        colour(b, a, true);
    }
}

ValueRange FillValueMap(ValueTable const& values, int positions, std::uint8_t* rgba)
{
    // The table must not be empty: both iterators are dereferenced next.
    auto const [lowest, highest] = std::minmax_element(values.begin(), values.end());
    ValueRange const range { *lowest, *highest };
    // Equal values would make the span 0 and the fraction 0 / 0; with 1.0 they get the palest
    // colour.
    double const span = range.high > range.low ? range.high - range.low : 1.0;
    for (int remaining = 0; remaining < positions; ++remaining) {
        for (int walker = 0; walker < positions; ++walker) {
            ValueRgb const colour = ValueColour((values[StateIndex(positions, walker, remaining)] - range.low) / span);
            Put(rgba, positions, walker, MapRowOf(positions, remaining), colour.red, colour.green, colour.blue);
        }
    }
    return range;
}

}
