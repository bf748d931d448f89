#include "web/TouchTarget.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace tarvik {

namespace {

// A block of pixels, both ends included.
struct PixelBlock {
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
};

// The hit areas of the world's pointer tests, as pixel blocks. Buttons: the columns strictly
// between their bounds, rows above 50; the walker: 27 columns either side of its column, every
// row below its arrow's tip.
constexpr int kButtonBottom = 49;
constexpr PixelBlock kGoArea { 341, 0, 395, kButtonBottom };
constexpr PixelBlock kPlusArea { 301, 0, 327, kButtonBottom };
constexpr PixelBlock kMinusArea { 409, 0, 435, kButtonBottom };
constexpr PixelBlock kStopArea { 561, 0, 671, kButtonBottom };
constexpr int kWalkerLeft = 15;
constexpr int kWalkerRight = 69;
constexpr int kWalkerTop = 85;
constexpr int kBelowEverything = std::numeric_limits<int>::max() / 2;

// A bean's 32 pixels: its 6 x 6 box without the corners, as a wide and a tall block.
constexpr int kBeanLeft = 40;
constexpr int kBeanRight = 45;
constexpr int kBeanTop = 77;
constexpr int kBeanBottom = 82;

struct Candidate {
    double m_distance { std::numeric_limits<double>::infinity() };
    HitPoint m_point {};
};

// Distance from the point to the block's area, and the block's pixel nearest to the point.
Candidate Nearest(PixelBlock const& block, double x, double y)
{
    double const dx = std::max({ block.m_left - x, 0.0, x - (block.m_right + 1) });
    double const dy = std::max({ block.m_top - y, 0.0, y - (block.m_bottom + 1) });
    auto const clampPixel = [](double value, int low, int high) {
        return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(low), static_cast<double>(high)));
    };
    return { std::hypot(dx, dy),
        { clampPixel(x, block.m_left, block.m_right), clampPixel(y, block.m_top, block.m_bottom) } };
}

Candidate NearestOf(std::initializer_list<PixelBlock> blocks, double x, double y)
{
    Candidate best;
    for (PixelBlock const& block : blocks) {
        Candidate const candidate = Nearest(block, x, y);
        if (candidate.m_distance < best.m_distance)
            best = candidate;
    }
    return best;
}

Candidate NearestBean(std::int32_t bean, double x, double y)
{
    int const left = bean + kBeanLeft;
    int const right = bean + kBeanRight;
    return NearestOf({ { left, kBeanTop + 1, right, kBeanBottom - 1 }, { left + 1, kBeanTop, right - 1, kBeanBottom } },
        x, y);
}

Candidate NearestWalker(std::int32_t walker, double x, double y)
{
    return NearestOf({ { walker + kWalkerLeft, kWalkerTop, walker + kWalkerRight, kBelowEverything } }, x, y);
}

}

std::optional<HitPoint> NearestHitPoint(World const& world, double x, double y, double radius)
{
    // In the world's order of testing; a later area at the same distance replaces an earlier one.
    Candidate best;
    auto const consider = [&](Candidate const& candidate) {
        if (candidate.m_distance <= best.m_distance)
            best = candidate;
    };
    if (world.m_mode == ModeIdle) {
        consider(NearestOf({ kGoArea }, x, y));
        consider(NearestBean(world.m_beanA, x, y));
        consider(NearestBean(world.m_beanB, x, y));
        consider(NearestWalker(world.m_walker, x, y));
    } else {
        consider(NearestOf({ kPlusArea }, x, y));
        consider(NearestOf({ kMinusArea }, x, y));
        consider(NearestOf({ kStopArea }, x, y));
    }
    if (best.m_distance > radius)
        return std::nullopt;
    return best.m_point;
}

}
