#pragma once

#include "scene/ClientArea.h"
#include "scene/Point.h"
#include "scene/TextRasteriser.h"

#include <optional>
#include <string_view>

namespace tarvik {

inline constexpr ColorRef kBlack = 0x000000;
inline constexpr ColorRef kWhite = 0xFFFFFF;

// The resolution that point sizes are given in: tenths of a point, 72 points per inch.
inline constexpr int kTenthPointsPerInch = 720;

enum class PenStyle {
    Solid,
};

// A solid pen. Widths 0 and 1 paint one-pixel lines; wider ones a stroke of that width with
// round ends.
struct Pen {
    PenStyle m_style { PenStyle::Solid };
    int m_width { 1 };
    ColorRef m_colour { kBlack };
};

// number * numerator / denominator, rounded to the nearest integer (halves away from zero);
// -1 when the denominator is 0 or the result does not fit.
int MulDivRounded(int number, int numerator, int denominator);

// A font sized in tenths of a point, in units of the layout (a surface scales it).
class Font {
public:
    // Characters MulDivRounded(screenDpiY, size, 720) units high, internal leading excluded, in the
    // named face or, for an empty name, the default proportional one. Fails, leaving the font
    // uncreated, when that height is below one pixel.
    bool CreatePointFont(int size, char const* faceName, int screenDpiY);

    bool IsCreated() const { return m_font.has_value(); }
    FontSpec const& Get() const { return *m_font; }

private:
    std::optional<FontSpec> m_font;
};

// A drawing surface over the whole client area. Each one starts with the defaults (black
// one-pixel pen, the default font, black text on an opaque white box, position (0, 0)); several
// may be held over the same pixels at once, each with its own pen, font and position.
// Selecting copies the pen or font, so either may end while it is still selected.
// Coordinates, pen widths and font sizes are in units of the layout; the surface draws them at
// its client area's scale, so a scale-s surface paints the scale-1 picture s times as large, its
// texts rasterised at s times the size with their cells placed by the same rounding rule. A
// one-pixel line is ThinLineWidth(s) device pixels wide wherever it lies.
class ClientDC {
public:
    explicit ClientDC(ClientArea& view);

    ClientDC(ClientDC const&) = delete;
    ClientDC& operator=(ClientDC const&) = delete;

    void SelectObject(Pen const& pen);
    // An uncreated font leaves the current one in place.
    void SelectObject(Font const& font);

    void MoveTo(int x, int y);
    // From the current position to (x, y), which becomes the current position. One-pixel pens
    // leave the end point unpainted.
    void LineTo(int x, int y);

    // The text's cell box (advance width by ascent plus descent, top-left at (x, y)) is filled
    // white, then the glyphs are drawn black inside it, by the installed text rasteriser (without
    // one, texts draw nothing).
    void WriteText(int x, int y, std::u16string_view text);

    // The box that WriteText fills for this text in the current font, in pixels of the image.
    Box TextBox(int x, int y, std::u16string_view text) const;

    Pen const& CurrentPen() const { return m_pen; }
    // The font as the text rasteriser gets it: in pixels of the image.
    FontSpec const& CurrentFont() const { return m_font; }
    Point CurrentPosition() const { return m_position; }

private:
    ClientArea& m_view;
    // The client area's scale when the surface was made.
    double m_scale { 1 };
    Pen m_pen {};
    FontSpec m_font;
    Point m_position {};
};

}
