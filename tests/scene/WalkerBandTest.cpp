/*
 * Checks the white band with the arrow and label that marks the walker, drawn alone by
 * DrawWalkerBand or as part of the scene by OnDraw. ExpectBand compares each pixel of rows 83..172
 * with a table of the arrow's columns and the label's measured box. The other tests cover the
 * band's borders, its round end and a redraw after the walker has moved.
 */
#include "SceneTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::testing {
namespace {

// The ten arrow lines as the pixels they paint: column offset from the walker's column
// W + 42, first and last row.
struct ArrowColumn {
    int dx;
    int top;
    int bottom;
};

// The columns pair up around the two-pixel shaft, 0 and 1: -1 with 2, -2 with 3 and so on. Each
// pair starts three rows below the one before, which makes the slanted head.
constexpr ArrowColumn kArrow[] = {
    { 0, 84, 139 }, { 1, 84, 139 }, { -1, 87, 92 }, { 2, 87, 92 }, { -2, 90, 95 },
    { 3, 90, 95 }, { -3, 93, 98 }, { 4, 93, 98 }, { -4, 96, 98 }, { 5, 96, 98 },
};

// For a walker at 700 the arrow spans columns 738..747, that is 742 - 4 to 742 + 5.
bool OnArrow(int walker, int x, int y)
{
    for (ArrowColumn const& line : kArrow)
        if (x == walker + 42 + line.dx && y >= line.top && y <= line.bottom)
            return true;
    return false;
}

// Rows 83..172, columns 0..999: white but for the arrow and the "kovra" box at (W + 14, 140).
void ExpectBand(ClientArea const& view, int walker)
{
    // The label's top row, 140, is just below the shaft's last, 139, so arrow and label never
    // claim the same pixel.
    Box const label = ExpectedTextBox(walker + 14, 140, "kovra", 21);
    int black = 0;
    for (int y = 83; y <= 172; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ColorRef const pixel = view.Pixel(x, y);
            if (OnArrow(walker, x, y)) {
                ASSERT_EQ(pixel, kBlackRef) << "x " << x << ", y " << y;
            } else if (label.Contains(x, y)) {
                ASSERT_TRUE(IsTextPixel(pixel)) << "x " << x << ", y " << y;
                black += pixel == kBlackRef;
            } else {
                ASSERT_EQ(pixel, kWhiteRef) << "x " << x << ", y " << y;
            }
        }
    }
    // The label's pixels are only required to be black or white, so this count is what shows that
    // it was inked.
    EXPECT_GT(black, 30);
}

class WalkerBand : public ::testing::TestWithParam<int> { };

TEST_P(WalkerBand, WipesRows83To172AndDrawsTheArrowAndLabel)
{
    auto world = MakeWorld(100, 800, GetParam(), ModeIdle, 450);
    ClientArea view(kWidth, kHeight);
    Fill(view, kGreyRef);
    DrawWalkerBand(*world, view);
    ExpectBand(view, GetParam());
    // The rows directly above and below the band must still be the grey laid down first.
    for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(view.Pixel(x, 82), kGreyRef) << x;
        ASSERT_EQ(view.Pixel(x, 173), kGreyRef) << x;
    }
    // Drawing leaves the label's text behind in the world's own buffer.
    EXPECT_STREQ(world->m_text, "kovra");
}

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerBand, ::testing::Values(0, 1, 450, 899));

TEST(WalkerBandEnd, RoundEndReaches45PastColumn999OnRow128)
{
    auto world = MakeWorld(100, 800, 0, ModeIdle, 450);
    ClientArea view(1100, kHeight);
    Fill(view, kGreyRef);
    DrawWalkerBand(*world, view);
    // The band is a stroke 90 wide, ending at 999 with a radius of 45. The centre of column 1043
    // is 44.5 past the end and inside; that of 1044 is 45.5 past and outside.
    EXPECT_EQ(view.Pixel(1043, 128), kWhiteRef);
    EXPECT_EQ(view.Pixel(1044, 128), kGreyRef);
    // On row 83 the round end is down to sqrt(45^2 - 44.5^2) = 6.7 pixels past column 999.
    EXPECT_EQ(view.Pixel(1005, 83), kWhiteRef);
    EXPECT_EQ(view.Pixel(1006, 83), kGreyRef);
    EXPECT_EQ(view.Pixel(1000, 82), kGreyRef);
}

TEST(WalkerBandRedraw, ChangesNothingAboveRow83AndClearsTheOldArrow)
{
    // Threshold line in column 142 and the old walker at 700 (arrow 738..747, label at 714).
    auto world = MakeWorld(100, 800, 700, ModePlaying, 100);
    ClientArea view(kWidth, kHeight);
    OnDraw(*world, view, &kDocument);
    // This has to be a copy, because the view's image is painted over below.
    PixelImage const before = view.Image();
    EXPECT_EQ(view.Pixel(142, 82), kRedRef);
    EXPECT_EQ(view.Pixel(142, 83), kWhiteRef);

    world->m_walker = 5;
    DrawWalkerBand(*world, view);
    for (int y = 0; y < 83; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(view.Image().Pixel(x, y), before.Pixel(x, y)) << "x " << x << ", y " << y;
    // The old arrow and label lie outside the places expected for walker 5, so they must have
    // turned white.
    ExpectBand(view, 5);
    EXPECT_EQ(view.Pixel(142, 82), kRedRef);
}

TEST(WalkerBandInTheScene, CoversRow83OfTheThresholdLine)
{
    auto world = MakeWorld(100, 800, 300, ModeIdle, 450);
    ClientArea view(kWidth, kHeight);
    OnDraw(*world, view, &kDocument);
    ExpectBand(view, 300);
    // Threshold 450 puts the line in column 450 + 42 = 492. It shows down to row 82, while
    // ExpectBand has just found row 83 white there.
    EXPECT_EQ(view.Pixel(492, 82), kRedRef);
}

}
}
