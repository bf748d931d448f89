/*
 * Paints a strategy table as an RGBA square, scaled by the table's own largest departure. Colours
 * come from a list built beforehand when the range is small enough, and are otherwise computed
 * pixel by pixel.
 */
#include "web/StrategyMap.h"

#include "solver/DepartureColour.h"

#include <cstddef>
#include <vector>

namespace tarvik {

namespace {

// Departures are whole numbers within the range: up to this many each get their colour once.
constexpr double kMostColoursKept = 1 << 16;

}

double FillStrategyMap(std::int32_t const* table, int positions, std::uint8_t* rgba)
{
    double const range = DepartureRange(table, positions);
    std::vector<DepartureRgb> colours;
    auto const limit = static_cast<std::int64_t>(range);
    if (range <= kMostColoursKept) {
        // A range of 3 gives 7 colours, departure -3 at index 0 and departure 0 at index 3, hence
        // the + limit in the lookup. Above the cap the list stays empty.
        for (std::int64_t departure = -limit; departure <= limit; ++departure)
            colours.push_back(DepartureColour(static_cast<double>(departure), range));
    }
    for (int b = 0; b < positions; ++b) {
        std::uint8_t* out = rgba + static_cast<std::size_t>(MapRowOf(positions, b)) * static_cast<std::size_t>(positions) * 4;
        for (int a = 0; a < positions; ++a, out += 4) {
            double const departure = DepartureOf(table, positions, a, b);
            DepartureRgb const colour = colours.empty() ? DepartureColour(departure, range) : colours[static_cast<std::size_t>(static_cast<std::int64_t>(departure) + limit)];
            out[0] = colour.red;
            out[1] = colour.green;
            out[2] = colour.blue;
            out[3] = 0xFF;
        }
    }
    return range;
}

}
