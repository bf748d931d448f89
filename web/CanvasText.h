#pragma once

#include "scene/TextRasteriser.h"

namespace tarvik {

// Texts by the browser's canvas: measured and filled on an offscreen canvas, read back and cut
// to plain black where the glyph covers at least half a pixel, so no smoothing is left.
class CanvasTextRasteriser final : public TextRasteriser {
public:
    TextCell Measure(FontSpec const& font, std::u16string_view text) override;
    void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
        std::u16string_view text) override;
};

}
