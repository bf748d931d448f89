/*
 * Pins down the drawing surface pixel by pixel: rounding, font heights, line ends, wide strokes,
 * clipping, text cells. Most tests fill a ClientArea with grey, draw through a ClientDC and read
 * the pixels back, so whatever is not grey was painted. Several ClientDCs may draw on one
 * ClientArea: they share its pixels, while pen and position belong to each. Text is checked
 * against ExpectedTextBox, which measures the default face, so its expected cells follow the
 * installed font and not fixed widths.
 */
#include "SceneTesting.h"

#include "scene/ClientDC.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

TEST(MulDivRounded, RoundsToNearestAndRejectsZeroDivisor)
{
    // 96 * 100 / 720 is 13.33 and goes down to 13; the next line's 16.67 goes up to 17.
    EXPECT_EQ(MulDivRounded(96, 100, 720), 13);
    EXPECT_EQ(MulDivRounded(120, 100, 720), 17);
    // Exact halves go away from zero on both sides: 0.5 to 1, -0.5 to -1, -3.5 to -4.
    EXPECT_EQ(MulDivRounded(1, 1, 2), 1);
    EXPECT_EQ(MulDivRounded(-1, 1, 2), -1);
    EXPECT_EQ(MulDivRounded(-7, 1, 2), -4);
    // A zero divisor gives -1, which is also a valid quotient (as for -1 * 1 / 2 above), so the
    // result alone does not tell failure from success.
    EXPECT_EQ(MulDivRounded(7, 1, 0), -1);
    // The product needs more than 32 bits though the quotient fits, so the multiplication has to
    // be done in a wider type. On the next line the quotient itself does not fit, and that gives
    // -1 too.
    EXPECT_EQ(MulDivRounded(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(MulDivRounded(INT_MAX, 2, 1), -1);
}

// The size is in tenths of a point, and the height in pixels is size * dpi / 720, rounded: 160 at
// 120 dpi is 26.67, so 27.
struct FontCase {
    int dpi;
    int size;
    int pixels;
};

// Test names must be unique and hold only letters, digits and underscores; size and dpi together
// differ for each case, so a new case needs a new pair.
std::string FontCaseName(::testing::TestParamInfo<FontCase> const& info)
{
    return "Size" + std::to_string(info.param.size) + "At" + std::to_string(info.param.dpi) + "Dpi";
}

class PointFont : public ::testing::TestWithParam<FontCase> { };

TEST_P(PointFont, EmHeightFollowsTheScreenResolution)
{
    Font font;
    ASSERT_TRUE(font.CreatePointFont(GetParam().size, "", GetParam().dpi));
    EXPECT_EQ(font.Get().m_pixelHeight, GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointFont,
    ::testing::Values(FontCase { 96, 100, 13 }, FontCase { 96, 160, 21 }, FontCase { 96, 400, 53 },
        FontCase { 120, 100, 17 }, FontCase { 120, 160, 27 }, FontCase { 120, 400, 67 }),
    FontCaseName);

// Size 0 comes to a height of zero pixels, so no font is made. Selecting the uncreated font must
// leave the current one in place.
TEST(PointFontFailure, TooSmallLeavesTheSurfaceFont)
{
    Font font;
    EXPECT_FALSE(font.CreatePointFont(0, "", 96));
    EXPECT_FALSE(font.IsCreated());
    ClientArea view(50, 50);
    ClientDC dc(view);
    FontSpec const before = dc.CurrentFont();
    dc.SelectObject(font);
    EXPECT_EQ(dc.CurrentFont(), before);
}

// The tests count pixels that differ from the grey laid down in SetUp, so a pen of that same grey
// would go unnoticed.
class Surface : public ::testing::Test {
protected:
    void SetUp() override { Fill(m_view, kGreyRef); }

    // Columns x of row y that are not the background.
    std::vector<int> PaintedColumns(int y) const
    {
        std::vector<int> columns;
        for (int x = 0; x < m_view.Width(); ++x)
            if (m_view.Pixel(x, y) != kGreyRef)
                columns.push_back(x);
        return columns;
    }

    std::vector<int> PaintedRows(int x) const
    {
        std::vector<int> rows;
        for (int y = 0; y < m_view.Height(); ++y)
            if (m_view.Pixel(x, y) != kGreyRef)
                rows.push_back(y);
        return rows;
    }

    int PaintedCount() const
    {
        int count = 0;
        for (int y = 0; y < m_view.Height(); ++y)
            count += static_cast<int>(PaintedColumns(y).size());
        return count;
    }

    ClientArea m_view { 20, 20 };
};

// A line paints its starting pixel but not its end, whichever way it runs: 3 to 7 paints 3..6,
// while 7 to 3 paints 7..4.
TEST_F(Surface, ThinLinesStopShortOfTheirEndInEveryDirection)
{
    ClientDC dc(m_view);
    dc.MoveTo(3, 2);
    dc.LineTo(7, 2);
    dc.MoveTo(7, 4);
    dc.LineTo(3, 4);
    dc.MoveTo(10, 3);
    dc.LineTo(10, 6);
    dc.MoveTo(12, 6);
    dc.LineTo(12, 3);
    EXPECT_EQ(PaintedColumns(2), (std::vector<int> { 3, 4, 5, 6 }));
    // Row 4 also crosses the two vertical lines, which is where columns 10 and 12 come from.
    EXPECT_EQ(PaintedColumns(4), (std::vector<int> { 4, 5, 6, 7, 10, 12 }));
    EXPECT_EQ(PaintedRows(10), (std::vector<int> { 3, 4, 5 }));
    EXPECT_EQ(PaintedRows(12), (std::vector<int> { 4, 5, 6 }));
    EXPECT_EQ(m_view.Pixel(3, 2), kBlackRef);
    // The position moves to the very end of the line, although that pixel stays unpainted.
    EXPECT_EQ(dc.CurrentPosition(), (Point { 12, 3 }));
}

TEST_F(Surface, WidthZeroAndOneAreOnePixelAndEmptyLinesPaintNothing)
{
    ClientDC dc(m_view);
    dc.SelectObject(Pen { PenStyle::Solid, 0, kRedRef });
    dc.MoveTo(2, 5);
    dc.LineTo(6, 5);
    dc.SelectObject(Pen { PenStyle::Solid, 1, kBlueRef });
    dc.MoveTo(2, 8);
    dc.LineTo(6, 8);
    dc.MoveTo(9, 9);
    dc.LineTo(9, 9);
    // Two lines of four pixels each; the line from (9, 9) to itself adds nothing.
    EXPECT_EQ(PaintedCount(), 8);
    EXPECT_EQ(m_view.Pixel(2, 5), kRedRef);
    EXPECT_EQ(m_view.Pixel(5, 8), kBlueRef);
}

TEST_F(Surface, WideStrokeIsACapsuleRoundPixelCentres)
{
    // Width 5 along (5, 10)..(6, 10): rows 8..11 span 3..7 wide, rows 7 and 12 only column 5.
    ClientDC dc(m_view);
    // The expected pixels are those whose centres, at x + 0.5 and y + 0.5, lie within 2.5 of the
    // segment. Row 7 has its centre exactly 2.5 above the line, so only column 5, straight over
    // the segment, is reached. Row 8 is 1.5 away, which lets in columns 3..7.
    dc.SelectObject(Pen { PenStyle::Solid, 5, kCyanRef });
    dc.MoveTo(5, 10);
    dc.LineTo(6, 10);
    EXPECT_EQ(PaintedColumns(6), std::vector<int> {});
    EXPECT_EQ(PaintedColumns(7), std::vector<int> { 5 });
    for (int y = 8; y <= 11; ++y)
        EXPECT_EQ(PaintedColumns(y), (std::vector<int> { 3, 4, 5, 6, 7 })) << "row " << y;
    EXPECT_EQ(PaintedColumns(12), std::vector<int> { 5 });
    EXPECT_EQ(PaintedColumns(13), std::vector<int> {});
    EXPECT_EQ(m_view.Pixel(5, 10), kCyanRef);
}

TEST_F(Surface, EverythingIsClippedToTheImage)
{
    ClientDC dc(m_view);
    // The length of this line does not fit in an int, so clipping must not compute it in 32 bits.
    dc.MoveTo(INT_MIN, 3);
    dc.LineTo(INT_MAX, 3);
    dc.MoveTo(15, INT_MAX);
    dc.LineTo(15, INT_MIN);
    // This diagonal runs about 50 rows below the image's own diagonal and misses the 20 by 20
    // pixels entirely.
    dc.MoveTo(-100, -50);
    dc.LineTo(INT_MAX, INT_MAX);
    // A 90-wide pen reaches 45 pixels from its line, so this stroke far up and to the left must
    // paint nothing.
    dc.SelectObject(Pen { PenStyle::Solid, 90, kRedRef });
    dc.MoveTo(-1000, -1000);
    dc.LineTo(-900, -1000);
    EXPECT_EQ(PaintedColumns(3).size(), 20u);
    EXPECT_EQ(PaintedRows(15).size(), 20u);
    // The red 90-wide pen is still selected: along row 0 it reaches down to row 44, past the last
    // row, 19.
    dc.MoveTo(INT_MIN, 0);
    dc.LineTo(INT_MAX, 0);
    EXPECT_EQ(PaintedColumns(19).size(), 20u);

    // An image without pixels has to take lines and text without failing; there is nothing to read
    // back.
    ClientArea empty(0, 0);
    ClientDC none(empty);
    none.LineTo(5, 5);
    none.WriteText(0, 0, u"Go");
}

TEST_F(Surface, SurfacesOverTheSamePixelsKeepTheirOwnPenAndPosition)
{
    ClientDC first(m_view);
    ClientDC second(m_view);
    {
        // The pen is gone before the first line is drawn, so the surface must not rely on the
        // caller's object staying alive.
        Pen const red { PenStyle::Solid, 1, kRedRef };
        first.SelectObject(red);
    }
    first.MoveTo(0, 1);
    second.MoveTo(0, 2);
    first.LineTo(5, 1);
    second.LineTo(5, 2);
    EXPECT_EQ(m_view.Pixel(4, 1), kRedRef);
    EXPECT_EQ(m_view.Pixel(4, 2), kBlackRef);
    // A new surface starts with the black pen, whatever was selected into others over the same
    // pixels.
    EXPECT_EQ(ClientDC(m_view).CurrentPen().m_colour, kBlackRef);
}

TEST(WriteText, FillsTheCellBoxWhiteThenBlackGlyphsInsideIt)
{
    ClientArea view(120, 60);
    Fill(view, kGreyRef);
    char const text[] = "kovra";
    std::u16string const wide(u"kovra");
    {
        Font font;
        ASSERT_TRUE(font.CreatePointFont(160, "", 96));
        ClientDC dc(view);
        dc.SelectObject(font);
        dc.WriteText(10, 7, wide);
    }
    Box const box = ExpectedTextBox(10, 7, text, 21);
    ASSERT_GT(box.m_width, 0);
    EXPECT_GE(box.m_height, 21);
    // This new surface has the default font, not the one selected above, so only the corner is
    // compared and not the size.
    EXPECT_EQ(ClientDC(view).TextBox(10, 7, wide).m_x, 10);
    int black = 0;
    for (int y = 0; y < view.Height(); ++y) {
        for (int x = 0; x < view.Width(); ++x) {
            ColorRef const pixel = view.Pixel(x, y);
            // Glyph shapes depend on the face, so inside the cell just black or white is asked
            // for. Outside it the grey must survive, which also rules out ink that overhangs the
            // cell.
            if (box.Contains(x, y)) {
                EXPECT_TRUE(IsTextPixel(pixel)) << x << "," << y;
                black += pixel == kBlackRef;
            } else {
                EXPECT_EQ(pixel, kGreyRef) << x << "," << y;
            }
        }
    }
    // Without this count a cell filled white with no glyphs would pass.
    EXPECT_GT(black, 20);
    EXPECT_EQ(view.Pixel(10, 7), kWhiteRef);
}

TEST(WriteText, EmptyTextDrawsNothingAndEdgesCut)
{
    ClientArea view(40, 30);
    Fill(view, kGreyRef);
    char empty[16] {};
    DrawTextAt(empty, view, 5, 5, 400);
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x)
            ASSERT_EQ(view.Pixel(x, y), kGreyRef);

    char word[16] = "Stop";
    // Only the top left 10 by 10 pixels of this cell fall inside the 40 by 30 view.
    DrawTextAt(word, view, 30, 20, 400);
    EXPECT_TRUE(IsTextPixel(view.Pixel(39, 29)));
    EXPECT_EQ(view.Pixel(30, 20), kWhiteRef);
    EXPECT_EQ(view.Pixel(29, 20), kGreyRef);
    EXPECT_EQ(view.Pixel(30, 19), kGreyRef);

    ClientArea corner(60, 60);
    Fill(corner, kGreyRef);
    char plus[16] = "+";
    DrawTextAt(plus, corner, -10, -10, 400);
    // Size 400 at the default 96 dpi is 53 pixels. Right() and Bottom() are the last column and
    // row inside the box, hence the + 1 for the first grey ones.
    Box const box = ExpectedTextBox(-10, -10, plus, 53);
    EXPECT_TRUE(IsTextPixel(corner.Pixel(0, 0)));
    EXPECT_TRUE(IsTextPixel(corner.Pixel(box.Right(), box.Bottom())));
    EXPECT_EQ(corner.Pixel(box.Right() + 1, 0), kGreyRef);
    EXPECT_EQ(corner.Pixel(0, box.Bottom() + 1), kGreyRef);
}

TEST(WriteText, BytesAreWidenedOnePerCharacter)
{
    // Latin-1 bytes become one character each, U+00E9 twice here (as UTF-8 they would not
    // decode at all).
    ClientArea view(200, 80);
    Fill(view, kGreyRef);
    char text[16] = "\xE9\xE9";
    DrawTextAt(text, view, 0, 0, 400);
    int const advance = ExpectedTextBox(0, 0, text, 53).m_width;
    // The two-character width is checked at its edge: the last column belongs to the cell, the
    // next is still background.
    EXPECT_TRUE(IsTextPixel(view.Pixel(advance - 1, 0)));
    EXPECT_EQ(view.Pixel(advance, 0), kGreyRef);
    int black = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < advance; ++x)
            black += view.Pixel(x, y) == kBlackRef;
    EXPECT_GT(black, 100);
}

}
}
