// The sweep by sweep view's pictures, natively: the strategy map with a sweep's changes shaded,
// and the map of the values.

#include "web/StepMaps.h"
#include "web/StrategyMap.h"

#include "solver/DepartureColour.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace tarvik {
namespace {

constexpr int kLine = 7;

std::array<int, 3> Pixel(std::vector<std::uint8_t> const& rgba, int column, int row)
{
    std::size_t const at = (static_cast<std::size_t>(row) * kLine + static_cast<std::size_t>(column)) * 4;
    EXPECT_EQ(rgba[at + 3], 0xFF);
    return { rgba[at], rgba[at + 1], rgba[at + 2] };
}

// Every pixel has its departure's colour on the scale given; a changed pair and its mirror, and
// no other pixel, at a share of it.
TEST(StepMaps, ChangedPairsAreShadedBothWaysRound)
{
    std::vector<std::int32_t> table(kLine * kLine);
    FillMidpoint(table.data(), kLine);
    table[CellIndex(kLine, 1, 5)] = table[CellIndex(kLine, 5, 1)] = 5;
    table[CellIndex(kLine, 0, 6)] = table[CellIndex(kLine, 6, 0)] = 1;
    std::vector<std::uint32_t> const changed { static_cast<std::uint32_t>(CellIndex(kLine, 1, 5)) };
    constexpr double kRange = 4.0;
    std::vector<std::uint8_t> rgba(kLine * kLine * 4);
    FillStepMap(table.data(), kLine, kRange, changed, rgba.data());
    for (int a = 0; a < kLine; ++a) {
        for (int b = 0; b < kLine; ++b) {
            SCOPED_TRACE(std::to_string(a) + "," + std::to_string(b));
            DepartureRgb const colour = DepartureColour(DepartureOf(table.data(), kLine, a, b), kRange);
            bool const shaded = (a == 1 && b == 5) || (a == 5 && b == 1);
            auto const shade = [shaded](std::uint8_t value) { return shaded ? static_cast<int>(std::lround(value * kChangedPairShade)) : value; };
            std::array<int, 3> const expected { shade(colour.red), shade(colour.green), shade(colour.blue) };
            EXPECT_EQ(Pixel(rgba, MapColumnOf(a), MapRowOf(kLine, b)), expected);
        }
    }
    // The scale is the one given, not the table's own: the departure of 3 at (1, 5) is not saturated.
    EXPECT_NE(Pixel(rgba, MapColumnOf(1), MapRowOf(kLine, 5))[1], 0);
}

// The values' map: the walker across, the remaining bean upwards, the least value lightest and
// the greatest darkest, and the range returned.
TEST(StepMaps, ValuesRunFromLightToDark)
{
    ValueTable values(kLine * kLine, 10.0);
    values[StateIndex(kLine, 2, 5)] = -3.0; // walker 2, bean 5 remaining
    values[StateIndex(kLine, 6, 0)] = 30.0;
    std::vector<std::uint8_t> rgba(kLine * kLine * 4);
    ValueRange const range = FillValueMap(values, kLine, rgba.data());
    EXPECT_EQ(range.low, -3.0);
    EXPECT_EQ(range.high, 30.0);
    auto const rgb = [](ValueRgb colour) { return std::array<int, 3> { colour.red, colour.green, colour.blue }; };
    EXPECT_EQ(Pixel(rgba, 2, MapRowOf(kLine, 5)), rgb(ValueColour(0.0)));
    EXPECT_EQ(Pixel(rgba, 6, MapRowOf(kLine, 0)), rgb(ValueColour(1.0)));
    EXPECT_EQ(Pixel(rgba, 0, 0), rgb(ValueColour(13.0 / 33.0)));
    // Lightness falls all the way from the fewest steps to the most.
    double previous = 1e9;
    for (double fraction = 0.0; fraction <= 1.0; fraction += 0.125) {
        ValueRgb const colour = ValueColour(fraction);
        double const light = 0.2126 * colour.red + 0.7152 * colour.green + 0.0722 * colour.blue;
        EXPECT_LT(light, previous) << fraction;
        previous = light;
    }
    // A flat table is all the lightest colour.
    ValueTable const flat(kLine * kLine, 5.0);
    FillValueMap(flat, kLine, rgba.data());
    EXPECT_EQ(Pixel(rgba, 3, 3), rgb(ValueColour(0.0)));
}

}
}
