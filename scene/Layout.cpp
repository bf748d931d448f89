#include "scene/Layout.h"

#include <cmath>

namespace tarvik {

namespace {

// Scales that a screen reports in floating point (a device pixel ratio of 1.0000001) are the
// whole number they stand for when it comes to widths.
constexpr double kScaleTolerance = 1.0 / 1024;

// round(s x), halves upward, as a 64-bit integer: exact for every int and every scale here.
std::int64_t Rounded(std::int64_t units, double scale)
{
    return static_cast<std::int64_t>(std::floor(static_cast<double>(units) * scale + 0.5));
}

int Clamped(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max()));
}

}

int DeviceOf(int units, double scale)
{
    return Clamped(Rounded(units, ClampScale(scale)));
}

int UnitOf(int device, double scale)
{
    double const s = ClampScale(scale);
    // round(s u) <= d exactly when u < (d + 0.5) / s; the guess is then set right against the
    // rule itself, so that floating point cannot put a pixel in the wrong unit.
    std::int64_t unit = static_cast<std::int64_t>(std::ceil((static_cast<double>(device) + 0.5) / s)) - 1;
    while (Rounded(unit + 1, s) <= device)
        ++unit;
    while (Rounded(unit, s) > device)
        --unit;
    return Clamped(unit);
}

Box DeviceBoxOf(Box const& units, double scale)
{
    double const s = ClampScale(scale);
    std::int64_t const left = Rounded(units.m_x, s);
    std::int64_t const top = Rounded(units.m_y, s);
    return Box { Clamped(left), Clamped(top), Clamped(Rounded(std::int64_t { units.m_x } + units.m_width, s) - left),
        Clamped(Rounded(std::int64_t { units.m_y } + units.m_height, s) - top) };
}

int ThinLineWidth(double scale)
{
    return static_cast<int>(std::ceil(ClampScale(scale) - kScaleTolerance));
}

int DeviceTextHeight(int units, double scale)
{
    return DeviceOf(units, scale);
}

}
