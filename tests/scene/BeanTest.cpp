#include "SceneTesting.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvik::testing {
namespace {

// The glyph over columns p + 40 .. p + 45, rows 77..82; 0 marks a corner left as it was.
constexpr ColorRef kKeep = 1;
constexpr std::array<std::array<ColorRef, 6>, 6> kGlyph { {
    { kKeep, kAzureRef, kBlueRef, kBlueRef, kAzureRef, kKeep },
    { kAzureRef, kCyanRef, kCyanRef, kCyanRef, kCyanRef, kAzureRef },
    { kBlueRef, kCyanRef, kCyanRef, kCyanRef, kCyanRef, kBlueRef },
    { kBlueRef, kCyanRef, kCyanRef, kCyanRef, kCyanRef, kBlueRef },
    { kAzureRef, kCyanRef, kCyanRef, kCyanRef, kCyanRef, kAzureRef },
    { kKeep, kAzureRef, kBlueRef, kBlueRef, kAzureRef, kKeep },
} };
constexpr int kGlyphTop = 77;
constexpr int kGlyphLeftOffset = 40;

// Checks the whole image: the glyph at each position, the background everywhere else.
void ExpectBeans(ClientArea const& view, std::vector<int> const& positions, ColorRef background)
{
    for (int y = 0; y < view.Height(); ++y) {
        for (int x = 0; x < view.Width(); ++x) {
            ColorRef expected = background;
            for (int p : positions) {
                int const column = x - (p + kGlyphLeftOffset);
                int const row = y - kGlyphTop;
                if (column >= 0 && column < 6 && row >= 0 && row < 6 && kGlyph[row][column] != kKeep)
                    expected = kGlyph[row][column];
            }
            ASSERT_EQ(view.Pixel(x, y), expected) << "x " << x << ", y " << y;
        }
    }
}

class Bean : public ::testing::TestWithParam<int> { };

TEST_P(Bean, GlyphMatchesTheTableAndLeavesItsCornersAlone)
{
    ClientArea view(kWidth, kHeight);
    Fill(view, kGreyRef);
    DrawBean(GetParam(), view);
    ExpectBeans(view, { GetParam() }, kGreyRef);
}

// The first and last positions are drawn whole, beyond both ends of the ruler.
INSTANTIATE_TEST_SUITE_P(Positions, Bean, ::testing::Values(0, 1, 450, 898, 899));

TEST(BeanTwice, SamePositionGivesOneGlyph)
{
    ClientArea view(kWidth, kHeight);
    Fill(view, kGreyRef);
    DrawBean(300, view);
    DrawBean(300, view);
    ExpectBeans(view, { 300 }, kGreyRef);
}

TEST(BeanOnTheRuler, CoversBaselineAndTickButNotItsCorners)
{
    // Bean at 2 spans columns 42..47: its left column lies on the first (long) tick.
    auto world = MakeWorld(2, 2, 600, ModeIdle, 700);
    PixelImage const image = RenderScene(*world);
    EXPECT_EQ(PixelOf(image, 42, 76), kBlackRef);
    EXPECT_EQ(PixelOf(image, 42, 77), kBlackRef); // the tick shows at the corner
    EXPECT_EQ(PixelOf(image, 42, 78), kAzureRef);
    EXPECT_EQ(PixelOf(image, 42, 79), kBlueRef);
    EXPECT_EQ(PixelOf(image, 42, 80), kBlueRef);
    for (int x = 43; x <= 46; ++x)
        EXPECT_EQ(PixelOf(image, x, 80), kCyanRef) << x;
    EXPECT_EQ(PixelOf(image, 47, 80), kBlueRef);
    EXPECT_EQ(PixelOf(image, 48, 80), kBlackRef);
    EXPECT_EQ(PixelOf(image, 47, 77), kWhiteRef);
}

TEST(BeanAtTheEdge, IsCutWhereTheImageEnds)
{
    ClientArea view(43, 80);
    Fill(view, kGreyRef);
    DrawBean(0, view);
    EXPECT_EQ(view.Pixel(40, 79), kBlueRef);
    EXPECT_EQ(view.Pixel(42, 78), kCyanRef);
    EXPECT_EQ(view.Pixel(41, 77), kAzureRef);
}

}
}
