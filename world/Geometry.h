#pragma once

#include <cstdint>

namespace tarvik {

// The line: positions 0..kPositions-1, drawn at client x = position + kOriginX.
inline constexpr int kPositions = 900;
inline constexpr int kOriginX = 42;

inline constexpr int kStartSpeed = 7;
inline constexpr int kMaxSpeed = 255;

// Interaction modes. Compared as signed integers: the drag modes are the values above ModePlaying.
enum Mode : std::int32_t {
    ModeIdle = 0,
    ModePlaying = 1,
    ModeDragBeanA = 2,
    ModeDragBeanB = 3,
    ModeDragWalker = 4,
};

// What the view has to repaint after a world operation.
enum Redraw {
    RedrawNone,
    RedrawWalkerBand,
    RedrawAll,
};

inline constexpr int ClientXOf(int position) { return position + kOriginX; }

}
