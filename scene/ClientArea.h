#pragma once

#include "scene/PixelImage.h"

#include <cstdint>

namespace tarvik {

// Win32-style colour: 0x00BBGGRR.
using ColorRef = std::uint32_t;

inline constexpr int kDefaultDpi = 96;

// The view's client pixels: a 32-bit image that the window shows and that tests and tools render
// into without any window, with the vertical resolution of the screen that shows it.
class ClientArea {
public:
    explicit ClientArea(int width = 1000, int height = 200, int dpiY = kDefaultDpi);

    int Width() const { return m_image.Width(); }
    int Height() const { return m_image.Height(); }
    int DpiY() const { return m_dpiY; }
    void SetDpiY(int dpiY) { m_dpiY = dpiY; }

    // A new size starts white, as after an erase.
    void Resize(int width, int height);
    void EraseWhite();

    ColorRef Pixel(int x, int y) const;

    PixelImage& Image() { return m_image; }
    PixelImage const& Image() const { return m_image; }

private:
    PixelImage m_image;
    int m_dpiY { kDefaultDpi };
};

Rgb RgbOf(ColorRef colour);
ColorRef ColorRefOf(Rgb rgb);

}
