/*
 * Checks what the drawing code asks of the platform's text, using a fake with fixed measurements
 * in place of real fonts. DrawTextAt and WriteText have the installed rasteriser measure the text,
 * fill that cell white and have the glyphs drawn into it. The fake records both kinds of call, so
 * the tests can compare cell, ascent, font and characters exactly. The installed rasteriser is
 * shared beyond a single test, so the fixture puts the earlier one back afterwards.
 */
#include "SceneTesting.h"

#include "scene/ClientDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

// A platform's text that makes every cell 7 by 5 with the baseline 4 rows down, and inks the
// whole baseline row, cut as the interface asks: to the cell and the image.
class FakeText final : public TextRasteriser {
public:
    // Width, height and ascent, in that order.
    static constexpr TextCell kCell { 7, 5, 4 };

    // One recorded request. Measuring has no cell or ascent yet, so those stay empty and zero
    // there.
    struct Call {
        Box cell;
        int ascent;
        FontSpec font;
        std::u16string text;
    };

    TextCell Measure(FontSpec const& font, std::u16string_view text) override
    {
        // The text is copied, since a string view need not outlive the call.
        m_measured.push_back(Call { {}, 0, font, std::u16string(text) });
        return kCell;
    }

    void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
        std::u16string_view text) override
    {
        m_drawn.push_back(Call { cell, ascent, font, std::u16string(text) });
        // The cell may reach past the image, so the row is cut before any pixel is set. Right() is
        // the last column inside, hence the <= in the loop.
        Box const row = Box { cell.m_x, cell.m_y + ascent, cell.m_width, 1 }.Intersected(image.Rect());
        for (int x = row.m_x; x <= row.Right(); ++x)
            image.SetPixel(x, row.m_y, MakeRgb(0, 0, 0));
    }

    std::vector<Call> m_measured;
    std::vector<Call> m_drawn;
};

// Puts the fake in place of Qt's for one test.
class TextInterface : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The earlier rasteriser must be read before the fake replaces it, or TearDown would have
        // nothing to restore.
        m_previous = InstalledTextRasteriser();
        InstallTextRasteriser(&m_text);
        Fill(m_view, kGreyRef);
    }

    // The fake dies with the fixture, so leaving it installed would give later tests a dangling
    // pointer. This also undoes a test that installed nullptr.
    void TearDown() override { InstallTextRasteriser(m_previous); }

    FakeText m_text;
    TextRasteriser* m_previous { nullptr };
    ClientArea m_view { 30, 20, 120 };
};

TEST_F(TextInterface, TheCellIsFilledWhiteThenInkedByThePlatformAtItsBaseline)
{
    char text[16] = "Go\xE9";
    DrawTextAt(text, m_view, 3, 2, 160);

    ASSERT_EQ(m_text.m_drawn.size(), 1u);
    FakeText::Call const& call = m_text.m_drawn[0];
    EXPECT_EQ(call.cell, (Box { 3, 2, 7, 5 }));
    EXPECT_EQ(call.ascent, 4);
    // 16 points at 120 pixels per inch, the bytes widened one character each.
    EXPECT_EQ(call.font, (FontSpec { 27, "" }));
    EXPECT_EQ(call.text, (std::u16string { u'G', u'o', char16_t { 0xE9 } }));

    for (int y = 0; y < m_view.Height(); ++y) {
        for (int x = 0; x < m_view.Width(); ++x) {
            ColorRef expected = kGreyRef;
            // The baseline is row 6: the cell's top, 2, plus the ascent, 4.
            if (call.cell.Contains(x, y))
                expected = y == 6 ? kBlackRef : kWhiteRef;
            ASSERT_EQ(m_view.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(TextInterface, CellsPastTheEdgeAreCutAndEmptyTextsAskNothing)
{
    char empty[16] {};
    DrawTextAt(empty, m_view, 0, 0, 400);
    // An empty text is dropped before it is even measured.
    EXPECT_TRUE(m_text.m_measured.empty());

    char word[16] = "Stop";
    DrawTextAt(word, m_view, 26, 17, 400);
    ASSERT_EQ(m_text.m_drawn.size(), 1u);
    // The rasteriser is handed the whole cell, columns 26..32 and rows 17..21, though the view
    // ends at column 29 and row 19; cutting the ink is its own job. The baseline would be row 21,
    // so no black shows.
    EXPECT_EQ(m_text.m_drawn[0].cell, (Box { 26, 17, 7, 5 }));
    EXPECT_EQ(m_view.Pixel(26, 17), kWhiteRef);
    EXPECT_EQ(m_view.Pixel(29, 19), kWhiteRef);
    EXPECT_EQ(m_view.Pixel(25, 19), kGreyRef);
}

TEST_F(TextInterface, WithoutAPlatformTextNothingIsDrawn)
{
    InstallTextRasteriser(nullptr);
    ClientDC dc(m_view);
    dc.WriteText(1, 1, u"kovra");
    // With nothing to measure by, the box keeps its corner and has no size, so not even the white
    // fill appears.
    EXPECT_EQ(dc.TextBox(1, 1, u"kovra"), (Box { 1, 1, 0, 0 }));
    for (int y = 0; y < m_view.Height(); ++y)
        for (int x = 0; x < m_view.Width(); ++x)
            ASSERT_EQ(m_view.Pixel(x, y), kGreyRef);
}

TEST_F(TextInterface, AFontThatCannotBeMadeLeavesTheDefault)
{
    ClientDC dc(m_view);
    Font tiny;
    // 1 * 96 / 720 rounds to zero pixels, so creation fails and the first text below is drawn in
    // the default font.
    EXPECT_FALSE(tiny.CreatePointFont(1, "", 96));
    dc.SelectObject(tiny);
    Font named;
    ASSERT_TRUE(named.CreatePointFont(100, "Serif", 96));
    dc.WriteText(0, 0, u"a");
    dc.SelectObject(named);
    dc.WriteText(0, 10, u"b");
    ASSERT_EQ(m_text.m_drawn.size(), 2u);
    EXPECT_EQ(m_text.m_drawn[0].font, FontSpec {});
    EXPECT_EQ(m_text.m_drawn[1].font, (FontSpec { 13, "Serif" }));
}

TEST(PixelImage, BoxesAndColoursConvert)
{
    // The second box covers columns 5..14 and rows -3..1, leaving columns 5..9 and rows 0..1 in
    // common.
    EXPECT_EQ((Box { 0, 0, 10, 10 }).Intersected(Box { 5, -3, 10, 5 }), (Box { 5, 0, 5, 2 }));
    // The first box ends at column 9, so one starting at 10 touches it without sharing a pixel.
    EXPECT_TRUE((Box { 0, 0, 10, 10 }).Intersected(Box { 10, 0, 3, 3 }).IsEmpty());
    EXPECT_TRUE(PixelImage(-1, 5).IsEmpty());
    EXPECT_EQ(PixelImage(-1, 5).Width(), 0);
    // A ColorRef keeps red in its lowest byte, an Rgb keeps it above green and blue under an
    // opaque alpha. So 0x33 changes ends, and the way back drops the alpha.
    EXPECT_EQ(RgbOf(0x00112233), 0xFF332211u);
    EXPECT_EQ(ColorRefOf(0xFF332211), 0x00112233u);
}

}
}
