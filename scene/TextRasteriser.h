#pragma once

#include "scene/PixelImage.h"

#include <string>
#include <string_view>

namespace tarvik {

// A font as the scene asks for it: an em height in pixels (0 for the platform's default font),
// a face name (empty for the default proportional face) and the scale of the surface it is drawn
// on. The em height is already the scaled one; the platform's default font is drawn `m_scale`
// times its usual size.
struct FontSpec {
    int m_pixelHeight { 0 };
    std::string m_face {};
    double m_scale { 1 };

    bool operator==(FontSpec const&) const = default;
};

// A text's cell: advance width by ascent plus descent, the baseline `m_ascent` rows down.
struct TextCell {
    int m_width { 0 };
    int m_height { 0 };
    int m_ascent { 0 };
};

// The platform's text: each shell (desktop, tools, browser) installs one. Glyphs are plain black
// without smoothing, so every pixel of a text box is black or white.
class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;

    virtual TextCell Measure(FontSpec const& font, std::u16string_view text) = 0;

    // Black glyphs on the baseline `ascent` rows below the top of `cell` (the text's whole cell,
    // which may reach past the image), changing no pixel outside the cell or the image and no
    // pixel that is not a glyph's.
    virtual void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
        std::u16string_view text)
        = 0;
};

// Installs the rasteriser that every text is drawn with from now on (nullptr: texts draw
// nothing). The caller keeps it alive while it is installed.
void InstallTextRasteriser(TextRasteriser* rasteriser);
TextRasteriser* InstalledTextRasteriser();

}
