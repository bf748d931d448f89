#include "web/StrategyMap.h"

#include "solver/DepartureColour.h"

#include <cstddef>

namespace tarvik {

double FillStrategyMap(std::int32_t const* table, int positions, std::uint8_t* rgba)
{
    double const range = DepartureRange(table, positions);
    for (int b = 0; b < positions; ++b) {
        std::uint8_t* out = rgba + static_cast<std::size_t>(MapRowOf(positions, b)) * static_cast<std::size_t>(positions) * 4;
        for (int a = 0; a < positions; ++a, out += 4) {
            DepartureRgb const colour = DepartureColour(DepartureOf(table, positions, a, b), range);
            out[0] = colour.red;
            out[1] = colour.green;
            out[2] = colour.blue;
            out[3] = 0xFF;
        }
    }
    return range;
}

}
