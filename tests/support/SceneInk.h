#pragma once

// The texts that a scene draws, each with its cell and its ink (the box round its glyph pixels),
// and what of the picture meets what: the way to tell that texts drawn at the screen's size over
// a layout that is not blank out the ruler or each other.

#include "scene/Layout.h"
#include "scene/Scene.h"
#include "scene/qt/QtText.h"

#include <QString>

#include <string>
#include <vector>

namespace tarvik::testing {

struct DrawnText {
    std::u16string text;
    FontSpec font;
    Box cell;
    // Empty when the text left no glyph pixel.
    Box ink;
};

inline std::string NameOf(DrawnText const& text)
{
    return QString::fromStdU16String(text.text).toStdString();
}

inline std::string Describe(Box const& box)
{
    return "(" + std::to_string(box.m_x) + ", " + std::to_string(box.m_y) + ") " + std::to_string(box.m_width) + "x"
        + std::to_string(box.m_height);
}

// Qt's text, writing down every text it draws; installed for its own lifetime.
class TextRecorder final : public TextRasteriser {
public:
    TextRecorder()
        : m_previous(InstalledTextRasteriser())
    {
        InstallTextRasteriser(this);
    }
    ~TextRecorder() override { InstallTextRasteriser(m_previous); }
    TextRecorder(TextRecorder const&) = delete;
    TextRecorder& operator=(TextRecorder const&) = delete;

    TextCell Measure(FontSpec const& font, std::u16string_view text) override { return m_qt.Measure(font, text); }

    void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font, std::u16string_view text) override
    {
        // The glyphs alone on white, to find their ink.
        PixelImage alone(cell.m_width, cell.m_height);
        m_qt.DrawGlyphs(alone, alone.Rect(), ascent, font, text);
        int left = cell.m_width, top = cell.m_height, right = -1, bottom = -1;
        for (int y = 0; y < alone.Height(); ++y)
            for (int x = 0; x < alone.Width(); ++x)
                if (alone.Pixel(x, y) != MakeRgb(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Box const ink = right < 0 ? Box {} : Box { cell.m_x + left, cell.m_y + top, right - left + 1, bottom - top + 1 };
        m_texts.push_back(DrawnText { std::u16string(text), font, cell, ink });
        m_qt.DrawGlyphs(image, cell, ascent, font, text);
    }

    std::vector<DrawnText> const& Texts() const { return m_texts; }
    void Clear() { m_texts.clear(); }

private:
    QtTextRasteriser m_qt;
    TextRasteriser* m_previous { nullptr };
    std::vector<DrawnText> m_texts;
};

// The ruler's parts in pixels of an image at `scale`: the baseline and the 101 ticks, each line
// ThinLineWidth(scale) pixels across and as long as the rounding rule makes it.
inline std::vector<Box> RulerBoxes(double scale)
{
    int const width = ThinLineWidth(scale);
    Box const baseline = DeviceBoxOf(Box { kOriginX, kBaselineY, kBaselineEndX - kOriginX, 1 }, scale);
    std::vector<Box> boxes { Box { baseline.m_x, baseline.m_y, baseline.m_width, width } };
    for (int i = 0, x = kOriginX; x <= kLastTickX; ++i, x += kTickSpacing) {
        int const length = i % kLabelEvery == 0 ? kLongTick : i % kMediumTickEvery == 0 ? kMediumTick : kShortTick;
        Box const tick = DeviceBoxOf(Box { x, kBaselineY - length, 1, length }, scale);
        boxes.push_back(Box { tick.m_x, tick.m_y, width, tick.m_height });
    }
    return boxes;
}

// Everything that meets what it should not, one line each; none in a sound picture. A text's ink
// must keep clear of every other text's ink and of the ruler and lie inside `client` (the part of
// the image that is shown), and no pixel of the ruler may have been blanked by a text's box. The
// texts are those drawn for `image`.
inline std::vector<std::string> Overlaps(std::vector<DrawnText> const& texts, PixelImage const& image, Box const& client,
    double scale)
{
    std::vector<std::string> faults;
    std::vector<Box> const ruler = RulerBoxes(scale);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        DrawnText const& text = texts[i];
        if (text.ink.IsEmpty())
            continue;
        if (text.ink.Intersected(client) != text.ink)
            faults.push_back(NameOf(text) + " at " + Describe(text.ink) + " is cut off by the client area " + Describe(client));
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!text.ink.Intersected(texts[j].ink).IsEmpty())
                faults.push_back(NameOf(text) + " at " + Describe(text.ink) + " meets " + NameOf(texts[j]) + " at "
                    + Describe(texts[j].ink));
        }
        for (Box const& part : ruler) {
            if (!text.ink.Intersected(part).IsEmpty())
                faults.push_back(NameOf(text) + " at " + Describe(text.ink) + " meets the ruler at " + Describe(part));
        }
    }
    for (Box const& part : ruler) {
        Box const shown = part.Intersected(image.Rect()).Intersected(client);
        for (int y = shown.m_y; y <= shown.Bottom(); ++y)
            for (int x = shown.m_x; x <= shown.Right(); ++x)
                if (image.Pixel(x, y) == MakeRgb(255, 255, 255))
                    faults.push_back("the ruler is blank at " + std::to_string(x) + ", " + std::to_string(y));
    }
    return faults;
}

}
