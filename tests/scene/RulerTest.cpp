#include "SceneTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace tarvik::testing {
namespace {

// Both beans at 4 (columns 44..49) keep clear of every tick; the threshold sits in column 542.
class Ruler : public ::testing::Test {
protected:
    void SetUp() override { m_image = RenderScene(*m_world); }

    std::unique_ptr<World> m_world = MakeWorld(4, 4, 300, ModeIdle, 500);
    PixelImage m_image;
};

TEST_F(Ruler, BaselineRunsFrom42To942OnRow80)
{
    for (int x = 0; x < kWidth; ++x) {
        ColorRef const pixel = PixelOf(m_image, x, 80);
        if (x >= 44 && x <= 49)
            EXPECT_NE(pixel, kBlackRef) << x; // the bean
        else if (x == 542)
            EXPECT_EQ(pixel, kRedRef);
        else if (x >= 42 && x <= 942)
            EXPECT_EQ(pixel, kBlackRef) << x;
        else
            EXPECT_EQ(pixel, kWhiteRef) << x;
    }
}

TEST_F(Ruler, HundredAndOneTicksOfLengthSixFourAndTwo)
{
    // Tick i stands in column 42 + 9 i over rows 80 - L .. 79.
    int ticks = 0;
    for (int x = 0; x < kWidth; ++x) {
        int length = 0;
        if (x >= 42 && x <= 942 && (x - 42) % 9 == 0) {
            int const i = (x - 42) / 9;
            length = i % 10 == 0 ? 6 : i % 5 == 0 ? 4 : 2;
            ++ticks;
        }
        // Rows 76..79 lie below every label box; a long tick's rows 74 and 75 are checked apart.
        for (int y = 76; y <= 79; ++y) {
            if (x >= 44 && x <= 49)
                continue;
            ColorRef const expected = (length > 0 && y >= 80 - length) ? kBlackRef : x == 542 ? kRedRef : kWhiteRef;
            EXPECT_EQ(PixelOf(m_image, x, y), expected) << "x " << x << ", y " << y;
        }
        if (length == 6) {
            EXPECT_EQ(PixelOf(m_image, x, 74), kBlackRef) << x;
            EXPECT_EQ(PixelOf(m_image, x, 75), kBlackRef) << x;
        }
    }
    EXPECT_EQ(ticks, 101);
}

TEST_F(Ruler, LabelBoxesStartNineLeftOfTheirTicksOnRow60)
{
    // The labels' boxes show on a grey background: 0.0 .. 1.0 with left edges 33, 123, .. 933.
    ClientArea view(kWidth, kHeight);
    Fill(view, kGreyRef);
    OnDraw(*m_world, view, &kDocument);
    for (int k = 0; k <= 10; ++k) {
        int const left = 33 + 90 * k;
        char text[8];
        std::snprintf(text, sizeof text, "%d.%d", k / 10, k % 10);
        Box const box = ExpectedTextBox(left, 60, text, 13);
        // "Go" (idle) covers the top rows of the 0.4 label; row 70 lies below every button box.
        Box const go = ExpectedTextBox(340, 0, "Go", 53);
        ASSERT_LT(go.Bottom(), 70);
        ASSERT_GT(box.Bottom(), 70);
        EXPECT_EQ(view.Pixel(left - 1, 70), kGreyRef) << text;
        EXPECT_TRUE(IsTextPixel(view.Pixel(left, 70))) << text;
        EXPECT_TRUE(IsTextPixel(view.Pixel(box.Right(), 70))) << text;
        EXPECT_EQ(view.Pixel(box.Right() + 1, 70), kGreyRef) << text;
        if (!go.Contains(left, 59)) {
            EXPECT_EQ(view.Pixel(left, 59), kGreyRef) << text;
        }
        EXPECT_TRUE(IsTextPixel(view.Pixel(left, box.Bottom()))) << text;
        EXPECT_EQ(view.Pixel(left, box.Bottom() + 1), kGreyRef) << text;
        int black = 0;
        for (int y = box.m_y; y <= box.Bottom(); ++y)
            for (int x = box.m_x; x <= box.Right(); ++x) {
                // Later ticks, the threshold line and the beans may lie over the box.
                if (y >= 74 || x == 542)
                    continue;
                EXPECT_TRUE(IsTextPixel(view.Pixel(x, y))) << text << " " << x << "," << y;
                black += view.Pixel(x, y) == kBlackRef;
            }
        EXPECT_GT(black, 5) << text;
    }
}

struct ThresholdCase {
    int beanA;
    int beanB;
    std::int32_t threshold; // the cell [beanA][beanB]
    int column;             // -1: nowhere on the client area
};

std::string ThresholdCaseName(::testing::TestParamInfo<ThresholdCase> const& info)
{
    std::int64_t const threshold = info.param.threshold;
    return "A" + std::to_string(info.param.beanA) + "B" + std::to_string(info.param.beanB) + "T"
        + (threshold < 0 ? "Minus" + std::to_string(-threshold) : std::to_string(threshold));
}

class ThresholdLine : public ::testing::TestWithParam<ThresholdCase> { };

TEST_P(ThresholdLine, StandsInColumnTPlus42OnRows54To82)
{
    ThresholdCase const c = GetParam();
    auto world = MakeWorld(c.beanA, c.beanB, 450, ModeIdle, 333);
    world->m_threshold[c.beanA][c.beanB] = c.threshold;
    world->m_threshold[c.beanB][c.beanA] = 111;
    PixelImage const image = RenderScene(*world);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool const onLine = x == c.column && y >= 54 && y <= 82;
            EXPECT_EQ(PixelOf(image, x, y) == kRedRef, onLine) << "x " << x << ", y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, ThresholdLine,
    ::testing::Values(ThresholdCase { 100, 800, 0, 42 }, ThresholdCase { 100, 800, 899, 941 },
        ThresholdCase { 800, 100, 250, 292 },          // bean A right of bean B: still [A][B]
        ThresholdCase { 500, 501, -42, 0 },            // off the line, still on the client area
        ThresholdCase { 100, 800, -43, -1 },
        ThresholdCase { 100, 800, 2000, -1 },
        ThresholdCase { 100, 800, INT32_MAX, -1 },     // no overflow, nothing drawn
        ThresholdCase { 100, 800, INT32_MIN, -1 }),
    ThresholdCaseName);

TEST(ThresholdUnderAWord, TheButtonBoxHidesItsTop)
{
    // Column 350 passes under "Go" (from x = 340, rows 0..box bottom).
    auto world = MakeWorld(100, 800, 450, ModeIdle, 308);
    PixelImage const image = RenderScene(*world);
    Box const go = ExpectedTextBox(340, 0, "Go", 53);
    ASSERT_GT(go.Bottom(), 54);
    for (int y = 54; y <= 82; ++y) {
        if (y <= go.Bottom())
            EXPECT_TRUE(IsTextPixel(PixelOf(image, 350, y))) << y;
        else
            EXPECT_EQ(PixelOf(image, 350, y), kRedRef) << y;
    }
}

TEST(LabelsInAnotherLocale, StillReadWithADecimalPoint)
{
    // Qt adopts the user's locale at start-up; one with a decimal comma must not reach the labels.
    char const* const commaLocales[] = { "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8", "German_Germany.1252" };
    auto world = MakeWorld(100, 800, 450, ModeIdle, 308);
    PixelImage const expected = RenderScene(*world);
    char const* chosen = nullptr;
    for (char const* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char probe[8];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    PixelImage const image = RenderScene(*world);
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_STREQ(probe, "0,5") << chosen;
    EXPECT_EQ(image, expected) << chosen;
}

TEST(NoDocument, DrawsNothing)
{
    auto world = MakeWorld(100, 800, 450, ModePlaying, 308);
    std::strcpy(world->m_text, "untouched");
    ClientArea view(kWidth, kHeight);
    Fill(view, kGreyRef);
    OnDraw(*world, view, nullptr);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(view.Pixel(x, y), kGreyRef) << x << "," << y;
    EXPECT_STREQ(world->m_text, "untouched");
}

}
}
