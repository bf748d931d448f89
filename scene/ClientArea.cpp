/*
 * Keeps an image sized from units and scale, and converts between its Rgb pixels and ColorRef. The
 * constructor and SetScale both end in Resize, which makes a new white image, so the scale must be
 * set before it and earlier drawing is lost.
 */
#include "scene/ClientArea.h"

#include "scene/Layout.h"

namespace tarvik {

namespace {

constexpr Rgb kWhiteRgb = MakeRgb(255, 255, 255);

}

ClientArea::ClientArea(int width, int height, int dpiY, double scale)
    : m_scale(ClampScale(scale))
    , m_dpiY(dpiY)
{
    Resize(width, height);
}

void ClientArea::Resize(int width, int height)
{
    // A side of 0 or less is an empty area, as for the image.
    bool const empty = width <= 0 || height <= 0;
    // One empty side empties both: 300 by -5 becomes 0 by 0.
    m_width = empty ? 0 : width;
    m_height = empty ? 0 : height;
    m_image = PixelImage(DeviceOf(m_width, m_scale), DeviceOf(m_height, m_scale), kWhiteRgb);
}

void ClientArea::SetScale(double scale)
{
    int const width = Width();
    int const height = Height();
    m_scale = ClampScale(scale);
    Resize(width, height);
}

void ClientArea::EraseWhite()
{
    m_image.Fill(kWhiteRgb);
}

ColorRef ClientArea::Pixel(int x, int y) const
{
    return ColorRefOf(m_image.Pixel(x, y));
}

Rgb RgbOf(ColorRef colour)
{
    return MakeRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
        static_cast<int>((colour >> 16) & 0xFF));
}

ColorRef ColorRefOf(Rgb rgb)
{
    // Red and blue change places: 0xFF8000 becomes 0x0080FF. The top byte is dropped.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

}
