/*
 * Turns pointer presses, moves and releases into changes of mode, speed and positions, and tells
 * the caller what to repaint. A press on an item only sets its drag mode. The moves that follow
 * read that mode to know what to shift, and the release returns it to idle.
 */
#include "Buttons.h"
#include "World.h"

#include <algorithm>

namespace tarvik {

namespace {

// The walker's box: 27 columns either side of its column, every row below the arrow's tip.
constexpr int kWalkerBoxLeft = 14;
constexpr int kWalkerBoxRight = 70;
constexpr int kWalkerBoxTop = 84;

// A circle of radius about 3 around (position + 42.5, 79.5), in integers doubled.
bool HitsBean(std::int32_t bean, int x, int y)
{
    // Both terms are odd. For a bean at 100, x = 145 gives d = -5 and y = 81 gives e = -3, so 25 +
    // 9 = 34 hits, while a corner, 25 + 25, misses.
    std::int64_t const d = 2 * (static_cast<std::int64_t>(bean) - x) + 2 * kOriginX + 1;
    std::int64_t const e = 159 - 2 * static_cast<std::int64_t>(y);
    return d * d + e * e < 35;
}

bool HitsWalker(std::int32_t walker, int x, int y)
{
    return walker + kWalkerBoxLeft < x && x < walker + kWalkerBoxRight && y > kWalkerBoxTop;
}

}

Redraw World::PointerDoubleDown(int x, int y)
{
    if (m_mode != ModeIdle && (Hits(kPlusButton, x, y) || Hits(kMinusButton, x, y)))
        return PointerDown(x, y);
    return RedrawNone;
}

Redraw World::PointerDown(int x, int y)
{
    if (m_mode != ModeIdle) {
        // Plus climbs 7, 15, 31 and on to 255, where 511 is clamped back; minus goes 7, 3, 1, 0,
        // and the added one lets plus leave 0 again.
        if (Hits(kPlusButton, x, y))
            m_speed = 2 * m_speed + 1;
        if (Hits(kMinusButton, x, y))
            m_speed = m_speed / 2;
        m_speed = std::clamp(m_speed, 0, kMaxSpeed);
        if (Hits(kStopButton, x, y))
            m_mode = ModeIdle;
        return RedrawAll;
    }

    // Later hits replace earlier ones: of two overlapping beans, bean B is dragged.
    if (Hits(kGoButton, x, y))
        m_mode = ModePlaying;
    if (HitsBean(m_beanA, x, y))
        m_mode = ModeDragBeanA;
    if (HitsBean(m_beanB, x, y))
        m_mode = ModeDragBeanB;
    if (HitsWalker(m_walker, x, y))
        m_mode = ModeDragWalker;
    return RedrawAll;
}

Redraw World::PointerMove(int x)
{
    if (m_mode == ModeIdle || m_mode == ModePlaying)
        return RedrawNone;
    std::int32_t const position = std::clamp(x - kOriginX, 0, kPositions - 1);
    switch (m_mode) {
    case ModeDragBeanA:
        m_beanA = position;
        return RedrawAll;
    case ModeDragBeanB:
        m_beanB = position;
        return RedrawAll;
    case ModeDragWalker:
        m_walker = position;
        return RedrawWalkerBand;
    default:
        return RedrawNone;
    }
}

Redraw World::PointerUp()
{
    // Playing must survive the release, or the click on Go would end it at once.
    if (m_mode > ModePlaying)
        m_mode = ModeIdle;
    return RedrawNone;
}

}
