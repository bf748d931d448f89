/*
 * Clips boxes by their inclusive edges, and allocates and fills an image's pixels.
 */
#include "scene/PixelImage.h"

#include <algorithm>

namespace tarvik {

Box Box::Intersected(Box const& other) const
{
    int const left = std::max(m_x, other.m_x);
    int const top = std::max(m_y, other.m_y);
    int const right = std::min(Right(), other.Right());
    int const bottom = std::min(Bottom(), other.Bottom());
    // Adjacent boxes share nothing: columns 0..3 and 4..7 give left 4, right 3.
    if (right < left || bottom < top)
        return Box {};
    return Box { left, top, right - left + 1, bottom - top + 1 };
}

// One non-positive side zeroes both, before m_pixels is sized from them in declaration order.
PixelImage::PixelImage(int width, int height, Rgb fill)
    : m_width(width > 0 && height > 0 ? width : 0)
    , m_height(width > 0 && height > 0 ? height : 0)
    , m_pixels(static_cast<std::size_t>(m_width) * m_height, fill)
{
}

void PixelImage::Fill(Rgb colour)
{
    std::fill(m_pixels.begin(), m_pixels.end(), colour);
}

}
