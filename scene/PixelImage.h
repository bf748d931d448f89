#pragma once

#include <cstdint>
#include <vector>

namespace tarvik {

// A pixel as 0xFFRRGGBB: opaque, red in bits 16..23, blue in the low byte.
using Rgb = std::uint32_t;

inline constexpr Rgb kOpaque = 0xFF000000;

constexpr Rgb MakeRgb(int red, int green, int blue)
{
    return kOpaque | static_cast<Rgb>(red & 0xFF) << 16 | static_cast<Rgb>(green & 0xFF) << 8
        | static_cast<Rgb>(blue & 0xFF);
}

// A rectangle of pixels: columns x..x + width - 1, rows y..y + height - 1.
struct Box {
    int m_x { 0 };
    int m_y { 0 };
    int m_width { 0 };
    int m_height { 0 };

    int Right() const { return m_x + m_width - 1; }
    int Bottom() const { return m_y + m_height - 1; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    bool Contains(int x, int y) const { return x >= m_x && x <= Right() && y >= m_y && y <= Bottom(); }
    Box Intersected(Box const& other) const;

    bool operator==(Box const&) const = default;
};

// A 32-bit image, rows top to bottom, each row Width() pixels with no padding.
class PixelImage {
public:
    // A negative size makes an empty image.
    explicit PixelImage(int width = 0, int height = 0, Rgb fill = MakeRgb(255, 255, 255));

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    Box Rect() const { return Box { 0, 0, m_width, m_height }; }

    Rgb* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    Rgb const* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    Rgb* Data() { return m_pixels.data(); }
    Rgb const* Data() const { return m_pixels.data(); }
    int BytesPerLine() const { return m_width * static_cast<int>(sizeof(Rgb)); }

    // Reading or writing outside the image is a caller's fault; these do not check.
    Rgb Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, Rgb colour) { Row(y)[x] = colour; }

    void Fill(Rgb colour);

    bool operator==(PixelImage const&) const = default;

private:
    int m_width { 0 };
    int m_height { 0 };
    std::vector<Rgb> m_pixels {};
};

}
