#include "scene/ClientArea.h"

namespace tarvik {

namespace {

constexpr Rgb kWhiteRgb = MakeRgb(255, 255, 255);

}

ClientArea::ClientArea(int width, int height, int dpiY)
    : m_image(width, height, kWhiteRgb)
    , m_dpiY(dpiY)
{
}

void ClientArea::Resize(int width, int height)
{
    m_image = PixelImage(width, height, kWhiteRgb);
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
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

}
