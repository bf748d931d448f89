#pragma once

#include "solver/BeanChain.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// The pictures of the step by step view, laid out as the strategy map (web/StrategyMap.h).

// A pair that the sweep shown changed keeps its departure's colour at this share of its
// brightness: early sweeps change nearly every pair, and the strategy stays readable under them.
inline constexpr double kChangedPairShade = 0.4;

// The strategy map of `table` on the scale of +-range, the pairs of `changedCells` (a * positions
// + b, a < b) and their mirrors shaded.
void FillStepMap(std::int32_t const* table, int positions, double range, std::vector<std::uint32_t> const& changedCells, std::uint8_t* rgba);

// The values h(walker, remaining bean): the walker to the right, the remaining bean upwards, light
// for the fewest steps still to come and dark for the most. Returns the least and the greatest.
struct ValueRange {
    double low;
    double high;
};
ValueRange FillValueMap(ValueTable const& values, int positions, std::uint8_t* rgba);

// The colour FillValueMap gives a value at `fraction` (0..1) of its range.
struct ValueRgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};
ValueRgb ValueColour(double fraction);

}
