/*
 * Draws lines and text into a ClientArea's image, turning layout units into image pixels on the
 * way. Pen, font and current position are kept between calls, and LineTo moves the position to its
 * end point. The scale is copied at construction, so a change of the area's scale needs a new
 * ClientDC.
 */
#include "scene/ClientDC.h"

#include "scene/Layout.h"
#include "scene/Stroke.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tarvik {

namespace {

// The text's cell at the device pixel of its layout corner.
Box CellBox(int x, int y, double scale, TextCell const& cell)
{
    // Only the corner is scaled; the cell was measured with the device font and is in pixels
    // already.
    return Box { DeviceOf(x, scale), DeviceOf(y, scale), cell.m_width, cell.m_height };
}

// A font of the layout as the surface's scale makes it.
FontSpec DeviceFont(FontSpec const& font, double scale)
{
    return FontSpec { DeviceTextHeight(font.m_pixelHeight, scale), font.m_face, ClampScale(scale) };
}

}

// Rounds halves away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A zero denominator or a
// result outside int gives -1, which can also be a true result.
int MulDivRounded(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    std::int64_t const product = std::int64_t { number } * numerator;
    std::int64_t quotient = product / denominator;
    std::int64_t const remainder = product % denominator;
    // The sign comes from the operands, as the quotient may be 0: for -1 / 2 it is, and the result
    // must be -1.
    if (2 * std::abs(remainder) >= std::abs(std::int64_t { denominator }))
        quotient += (product < 0) == (denominator < 0) ? 1 : -1;
    if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(quotient);
}

bool Font::CreatePointFont(int size, char const* faceName, int screenDpiY)
{
    int const height = MulDivRounded(screenDpiY, size, kTenthPointsPerInch);
    // This also catches the -1 of MulDivRounded, and the font held before stays as it was.
    if (height < 1)
        return false;
    // The em height, as a negative lfHeight asks for.
    m_font = FontSpec { height, faceName ? std::string(faceName) : std::string() };
    return true;
}

// m_font is computed from m_scale, so the class must declare m_scale first.
ClientDC::ClientDC(ClientArea& view)
    : m_view(view)
    , m_scale(view.Scale())
    , m_font(DeviceFont(FontSpec {}, m_scale))
{
}

void ClientDC::SelectObject(Pen const& pen)
{
    m_pen = pen;
}

void ClientDC::SelectObject(Font const& font)
{
    // A font not yet created leaves the selected one in place. Scaling starts from the layout font
    // each time, so it does not add up.
    if (font.IsCreated())
        m_font = DeviceFont(font.Get(), m_scale);
}

void ClientDC::MoveTo(int x, int y)
{
    m_position = Point { x, y };
}

void ClientDC::LineTo(int x, int y)
{
    PixelImage& image = m_view.Image();
    Rgb const colour = RgbOf(m_pen.m_colour);
    // Wider pens pass half their width as a fraction, so a width of 5 gives 2.5.
    if (m_pen.m_width <= 1)
        PaintThinLine(image, m_position.m_x, m_position.m_y, x, y, colour, m_scale);
    else
        PaintCapsule(image, m_position.m_x, m_position.m_y, x, y, m_pen.m_width / 2.0, colour, m_scale);
    m_position = Point { x, y };
}

Box ClientDC::TextBox(int x, int y, std::u16string_view text) const
{
    TextRasteriser* const rasteriser = InstalledTextRasteriser();
    if (!rasteriser)
        return CellBox(x, y, m_scale, TextCell {});
    return CellBox(x, y, m_scale, rasteriser->Measure(m_font, text));
}

void ClientDC::WriteText(int x, int y, std::u16string_view text)
{
    PixelImage& image = m_view.Image();
    TextRasteriser* const rasteriser = InstalledTextRasteriser();
    if (text.empty() || image.IsEmpty() || !rasteriser)
        return;
    TextCell const cell = rasteriser->Measure(m_font, text);
    Box const box = CellBox(x, y, m_scale, cell);
    // The white background goes down first, or it would cover the glyphs.
    FillBox(image, box, RgbOf(kWhite));
    // Overhanging glyph pixels stay inside the box, as the box is all that the text owns.
    rasteriser->DrawGlyphs(image, box, cell.m_ascent, m_font, text);
}

}
