#pragma once

#include "scene/PixelImage.h"
#include "scene/TextRasteriser.h"

#include <QFont>
#include <QImage>

namespace tarvik {

// Texts by Qt's font engine, without anti-aliasing. Needs a QGuiApplication while in use.
class QtTextRasteriser final : public TextRasteriser {
public:
    TextCell Measure(FontSpec const& font, std::u16string_view text) override;
    void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
        std::u16string_view text) override;
};

// The scene's font as Qt makes it: the em height in pixels, or Qt's default font (at the font's
// scale) for 0.
QFont QFontOf(FontSpec const& font);

// Installs one Qt rasteriser for the rest of the process.
void InstallQtText();

// A QImage over the pixels, no copy: valid while `image` lives and keeps its size. With a device
// pixel ratio, Qt shows it at its size divided by that ratio.
QImage QImageView(PixelImage const& image, qreal devicePixelRatio = 1.0);
QImage ToQImage(PixelImage const& image);

}
