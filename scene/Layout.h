#pragma once

#include "scene/PixelImage.h"
#include "world/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarvik {

// Where the scene puts things, in units of the layout: client pixels of a surface at scale 1.
// Ranges of rows and columns include both ends; a line's end point is one past the last pixel it
// paints.

// The ruler: a baseline with 101 ticks every 9 pixels, a label on every tenth.
inline constexpr int kBaselineY = 80;
inline constexpr int kBaselineEndX = 943;
inline constexpr int kTickSpacing = 9;
inline constexpr int kLastTickX = 942;
inline constexpr int kLabelEvery = 10;
inline constexpr int kMediumTickEvery = 5;
inline constexpr int kLongTick = 6;
inline constexpr int kMediumTick = 4;
inline constexpr int kShortTick = 2;
inline constexpr int kTickLabelOffsetX = -9;
inline constexpr int kTickLabelY = 60;
inline constexpr double kTicksPerLine = 100.0;

// The threshold line: rows 54..83, of which the walker band covers the last.
inline constexpr int kThresholdTopY = 54;
inline constexpr int kThresholdEndY = 84;

// The walker band: a 90-pixel white stroke along row 128 covers rows 83..172.
inline constexpr int kBandCentreY = 128;
inline constexpr int kBandPenWidth = 90;
inline constexpr int kBandLeftX = 0;
inline constexpr int kBandRightX = 999;

// The walker arrow, column offsets from the walker's column; each line paints rows from..to-1.
struct ArrowLine {
    int m_dx;
    int m_fromY;
    int m_toY;
};

inline constexpr ArrowLine kArrowLines[] = {
    { 0, 84, 140 }, { 1, 84, 140 }, // the shaft
    { -1, 87, 93 }, { 2, 87, 93 },
    { -2, 90, 96 }, { 3, 90, 96 },
    { -3, 93, 99 }, { 4, 93, 99 },
    { -4, 96, 99 }, { 5, 96, 99 },
};

inline constexpr int kWalkerLabelOffsetX = -28;
inline constexpr int kWalkerLabelY = 140;

// The text buttons, along the top edge.
inline constexpr int kButtonY = 0;
inline constexpr int kGoX = 340;
inline constexpr int kStopX = 560;
inline constexpr int kPlusX = 300;
inline constexpr int kMinusX = 408;

// A surface at scale s shows every unit of the layout as s by s device pixels: unit x covers
// device columns s x .. s x + s - 1. Scales outside 1..kMaxScale are taken as the nearest one.
inline constexpr int kMaxScale = 8;

constexpr int ClampScale(int scale)
{
    return std::clamp(scale, 1, kMaxScale);
}

// The first device pixel of a unit; coordinates far off the surface stay far off it, without
// overflow.
constexpr int DeviceOf(int units, int scale)
{
    std::int64_t const device = std::int64_t { units } * ClampScale(scale);
    return static_cast<int>(std::clamp<std::int64_t>(device, std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max()));
}

// The unit that a device pixel belongs to (rounding down, also left of or above 0).
constexpr int UnitOf(int device, int scale)
{
    int const s = ClampScale(scale);
    return device >= 0 ? device / s : static_cast<int>(-((-std::int64_t { device } + s - 1) / s));
}

// The device pixels of a box of units.
constexpr Box DeviceBoxOf(Box const& units, int scale)
{
    return Box { DeviceOf(units.m_x, scale), DeviceOf(units.m_y, scale), DeviceOf(units.m_width, scale),
        DeviceOf(units.m_height, scale) };
}

}
