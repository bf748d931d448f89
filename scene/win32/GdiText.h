#pragma once

#include "scene/PixelImage.h"
#include "scene/TextRasteriser.h"

#include <memory>

namespace tarvik {

// Texts by GDI: the font mapper's choice for the face (the default proportional face for an empty
// name), at the em height asked for, without smoothing, so that glyphs are black pixels only.
class GdiTextRasteriser final : public TextRasteriser {
public:
    GdiTextRasteriser();
    ~GdiTextRasteriser() override;

    GdiTextRasteriser(GdiTextRasteriser const&) = delete;
    GdiTextRasteriser& operator=(GdiTextRasteriser const&) = delete;

    TextCell Measure(FontSpec const& font, std::u16string_view text) override;
    void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
        std::u16string_view text) override;

private:
    // A memory device context compatible with the screen, for measuring.
    struct MeasuringDc;
    std::unique_ptr<MeasuringDc> m_measuring;
};

// The screen's vertical pixels per inch, which point sizes are converted with.
int ScreenDpiY();

// Installs one GDI rasteriser for the rest of the process.
void InstallGdiText();

}
