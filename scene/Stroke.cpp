#include "scene/Stroke.h"

#include "scene/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvik {

namespace {

void FillSpan(PixelImage& image, int y, std::int64_t xFirst, std::int64_t xLast, Rgb colour)
{
    xFirst = std::max<std::int64_t>(xFirst, 0);
    xLast = std::min<std::int64_t>(xLast, image.Width() - 1);
    if (y < 0 || y >= image.Height() || xFirst > xLast)
        return;
    Rgb* row = image.Row(y);
    std::fill(row + xFirst, row + xLast + 1, colour);
}

// The device pixel where unit `units` starts, for units beyond the range of int as well.
std::int64_t DeviceStart(std::int64_t units, double scale)
{
    return static_cast<std::int64_t>(std::floor(static_cast<double>(units) * scale + 0.5));
}

// Device rows top..bottom, columns left..right (all included), clipped to the image.
void FillDeviceRect(PixelImage& image, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Rgb colour)
{
    for (std::int64_t row = std::max<std::int64_t>(top, 0); row <= bottom && row < image.Height(); ++row)
        FillSpan(image, static_cast<int>(row), left, right, colour);
}

// The pixels of units xFirst..xLast on unit row y, by the scale's rounding rule.
void FillUnitSpan(PixelImage& image, std::int64_t y, std::int64_t xFirst, std::int64_t xLast, Rgb colour, double scale)
{
    FillDeviceRect(image, DeviceStart(xFirst, scale), DeviceStart(y, scale), DeviceStart(xLast + 1, scale) - 1,
        DeviceStart(y + 1, scale) - 1, colour);
}

// How many units it takes to cover `pixels` at this scale.
std::int64_t UnitsCovering(int pixels, double scale)
{
    return pixels <= 0 ? 0 : std::int64_t { UnitOf(pixels - 1, scale) } + 1;
}

// The x range where a * x + b lies in [low, high], merged into [from, to]; false when empty.
bool Constrain(double a, double b, double low, double high, double& from, double& to)
{
    if (a == 0.0)
        return b >= low && b <= high;
    double first = (low - b) / a;
    double last = (high - b) / a;
    if (a < 0.0)
        std::swap(first, last);
    from = std::max(from, first);
    to = std::min(to, last);
    return from <= to;
}

struct Interval {
    double from { std::numeric_limits<double>::infinity() };
    double to { -std::numeric_limits<double>::infinity() };

    void Join(double first, double last)
    {
        from = std::min(from, first);
        to = std::max(to, last);
    }
};

void JoinDisc(Interval& span, double cx, double cy, double radius, double py)
{
    double const dy = py - cy;
    if (std::abs(dy) > radius)
        return;
    double const half = std::sqrt(radius * radius - dy * dy);
    span.Join(cx - half, cx + half);
}

}

void PaintThinLine(PixelImage& image, int x0, int y0, int x1, int y1, Rgb colour, double scale)
{
    scale = ClampScale(scale);
    int const width = ThinLineWidth(scale);
    std::int64_t const dx = std::int64_t { x1 } - x0;
    std::int64_t const dy = std::int64_t { y1 } - y0;
    if (dx == 0 && dy == 0)
        return;

    // Step along the longer axis; the other coordinate is the line's, rounded to the nearest pixel.
    bool const alongX = std::abs(dx) >= std::abs(dy);
    std::int64_t const majorStart = alongX ? x0 : y0;
    std::int64_t const minorStart = alongX ? y0 : x0;
    std::int64_t const majorDelta = alongX ? dx : dy;
    std::int64_t const minorDelta = alongX ? dy : dx;
    std::int64_t const majorLimit = UnitsCovering(alongX ? image.Width() : image.Height(), scale);
    std::int64_t const minorLimit = UnitsCovering(alongX ? image.Height() : image.Width(), scale);

    std::uint64_t const length = static_cast<std::uint64_t>(std::abs(majorDelta));
    std::uint64_t const minorSpan = static_cast<std::uint64_t>(std::abs(minorDelta));
    int const step = majorDelta > 0 ? 1 : -1;

    // Only the steps that land inside the image; the end point itself is never painted.
    std::int64_t first = 0;
    std::int64_t last = static_cast<std::int64_t>(length) - 1;
    if (step > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }

    for (std::int64_t t = first; t <= last; ++t) {
        // t * minorSpan < 2^64: both are below 2^32.
        std::uint64_t const product = static_cast<std::uint64_t>(t) * minorSpan;
        std::uint64_t offset = product / length;
        if ((product % length) * 2 >= length)
            ++offset;
        std::int64_t const minor = minorStart + (minorDelta < 0 ? -static_cast<std::int64_t>(offset) : static_cast<std::int64_t>(offset));
        // A line one unit left of or above the image may still reach into it by its width.
        if (minor < -1 || minor >= minorLimit)
            continue;
        std::int64_t const major = majorStart + step * t;
        if (scale == 1.0) {
            if (minor >= 0)
                image.Row(static_cast<int>(alongX ? minor : major))[alongX ? major : minor] = colour;
            continue;
        }
        // Along the line, the unit's own pixels, so that a line's length follows the rounding
        // rule; across it, the same width for every line.
        std::int64_t const alongFirst = DeviceStart(major, scale);
        std::int64_t const alongLast = DeviceStart(major + 1, scale) - 1;
        std::int64_t const acrossFirst = DeviceStart(minor, scale);
        std::int64_t const acrossLast = acrossFirst + width - 1;
        if (alongX)
            FillDeviceRect(image, alongFirst, acrossFirst, alongLast, acrossLast, colour);
        else
            FillDeviceRect(image, acrossFirst, alongFirst, acrossLast, alongLast, colour);
    }
}

void PaintCapsule(PixelImage& image, int x0, int y0, int x1, int y1, double radius, Rgb colour, double scale)
{
    scale = ClampScale(scale);
    if (radius < 0.0 || image.IsEmpty())
        return;
    double const ax = x0;
    double const ay = y0;
    double const ux = static_cast<double>(x1) - ax;
    double const uy = static_cast<double>(y1) - ay;
    double const length2 = ux * ux + uy * uy;
    double const reach = radius * std::sqrt(length2);

    double const top = std::floor(std::min(ay, static_cast<double>(y1)) - radius - 0.5);
    double const bottom = std::ceil(std::max(ay, static_cast<double>(y1)) + radius);
    int const firstRow = static_cast<int>(std::max(top, 0.0));
    int const lastRow = static_cast<int>(std::min(bottom, double(UnitsCovering(image.Height(), scale) - 1)));

    for (int y = firstRow; y <= lastRow; ++y) {
        double const py = y + 0.5;
        // The capsule is convex, so each row meets it in one interval: the union of what the two
        // end discs and the swept rectangle between them cover on this row.
        Interval span;
        JoinDisc(span, ax, ay, radius, py);
        JoinDisc(span, x1, y1, radius, py);
        if (length2 > 0.0) {
            double from = -std::numeric_limits<double>::infinity();
            double to = std::numeric_limits<double>::infinity();
            // Projection onto the segment within [0, length2], distance from its line within reach.
            if (Constrain(ux, (py - ay) * uy - ax * ux, 0.0, length2, from, to)
                && Constrain(uy, -(py - ay) * ux - ax * uy, -reach, reach, from, to))
                span.Join(from, to);
        }
        if (span.from > span.to)
            continue;
        // Pixels whose centres x + 0.5 lie in [from, to].
        double const xFirst = std::ceil(span.from - 0.5);
        double const xLast = std::floor(span.to - 0.5);
        double const maxX = static_cast<double>(UnitsCovering(image.Width(), scale));
        FillUnitSpan(image, y, static_cast<std::int64_t>(std::clamp(xFirst, -1.0, maxX)),
            static_cast<std::int64_t>(std::clamp(xLast, -1.0, maxX)), colour, scale);
    }
}

void FillBox(PixelImage& image, Box const& box, Rgb colour)
{
    Box const clipped = box.Intersected(image.Rect());
    for (int y = clipped.m_y; y <= clipped.Bottom(); ++y)
        FillSpan(image, y, clipped.m_x, clipped.Right(), colour);
}

}
