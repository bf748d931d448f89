#pragma once

#include "scene/PixelImage.h"

#include <cstdint>

namespace tarvik {

// Win32-style colour: 0x00BBGGRR.
using ColorRef = std::uint32_t;

inline constexpr int kDefaultDpi = 96;

// The view's client pixels: a 32-bit image that the window shows and that tests and tools render
// into without any window, with the vertical resolution that point sizes are taken at. The scene
// draws in units of its layout; at scale s unit x starts at pixel round(s x) of the image (see
// Layout.h), so a screen with s device pixels to the unit, whole or not, shows the same picture
// at s times the resolution.
class ClientArea {
public:
    // `width` by `height` units.
    explicit ClientArea(int width = 1000, int height = 200, int dpiY = kDefaultDpi, double scale = 1);

    // The size in units; the image is round(Scale() * Width()) by round(Scale() * Height()).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int DpiY() const { return m_dpiY; }
    void SetDpiY(int dpiY) { m_dpiY = dpiY; }
    // 1..kMaxScale; others are taken as the nearest of those.
    double Scale() const { return m_scale; }

    // A new size or scale starts white, as after an erase.
    void Resize(int width, int height);
    void SetScale(double scale);
    void EraseWhite();

    // A pixel of the image.
    ColorRef Pixel(int x, int y) const;

    PixelImage& Image() { return m_image; }
    PixelImage const& Image() const { return m_image; }

private:
    double m_scale { 1 };
    int m_width { 0 };
    int m_height { 0 };
    PixelImage m_image;
    int m_dpiY { kDefaultDpi };
};

Rgb RgbOf(ColorRef colour);
ColorRef ColorRefOf(Rgb rgb);

}
