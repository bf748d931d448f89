#include "scene/ClientArea.h"

#include "scene/Layout.h"

namespace tarvik {

namespace {

constexpr Rgb kWhiteRgb = MakeRgb(255, 255, 255);

}

ClientArea::ClientArea(int width, int height, int dpiY, int scale)
    : m_scale(ClampScale(scale))
    , m_image(DeviceOf(width, m_scale), DeviceOf(height, m_scale), kWhiteRgb)
    , m_dpiY(dpiY)
{
}

void ClientArea::Resize(int width, int height)
{
    m_image = PixelImage(DeviceOf(width, m_scale), DeviceOf(height, m_scale), kWhiteRgb);
}

void ClientArea::SetScale(int scale)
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
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

}
