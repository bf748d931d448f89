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

// A surface at scale s (1 or more, whole or not: a screen's dots per inch over 96, or its device
// pixel ratio) maps every coordinate of the layout by one rule, x -> round(s x), so that unit x
// covers device pixels round(s x) .. round(s (x + 1)) - 1. At a whole s that is the s by s block
// from (s x, s y). Scales below 1 (or not numbers) are taken as 1, those above kMaxScale as it.
inline constexpr double kMaxScale = 8;

constexpr double ClampScale(double scale)
{
    return scale >= 1.0 ? (scale <= kMaxScale ? scale : kMaxScale) : 1.0;
}

// The device pixel where unit `units` starts; coordinates far off the surface stay far off it,
// without overflow.
int DeviceOf(int units, double scale);

// The unit that a device pixel belongs to (also left of or above 0): the last one starting at or
// before it.
int UnitOf(int device, double scale);

// The device pixels of a box of units: from the device pixel of its first unit to the one before
// the device pixel of the unit past its last.
Box DeviceBoxOf(Box const& units, double scale);

// How wide a one-pixel line is at this scale, in device pixels: the same for every line, so that
// every tick of the ruler is as wide as every other. Never narrower than a unit, so that lines in
// neighbouring units (the walker's shaft) touch as they do at scale 1; at a whole s, s.
int ThinLineWidth(double scale);

// A text's em height at this scale, from its height in units: every text of one size the same.
int DeviceTextHeight(int units, double scale);

}
