// The scene at any scale a screen has, whole or not: one rounding rule for every coordinate, one
// width for every one-pixel line, one size for every text of a size, nothing in a text's way.
#include "SceneTesting.h"

#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "tests/support/SceneInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

double const kScales[] = { 1, 1.25, 1.5, 1.75, 2, 2.5, 3 };

std::string ScaleName(::testing::TestParamInfo<double> const& info)
{
    std::string name = std::to_string(info.param);
    name.erase(name.find_last_not_of('0') + 1);
    if (name.back() == '.')
        name.pop_back();
    for (char& c : name)
        if (c == '.')
            c = '_';
    return "Scale" + name;
}

int R(int units, double s)
{
    return static_cast<int>(std::floor(units * s + 0.5));
}

// The rounding rule, its inverse, boxes and widths, at whole and fractional scales.
TEST(FractionalScaleHelpers, OneRoundingRuleAndItsInverse)
{
    struct Case {
        int units;
        double scale;
        int device;
    };
    for (Case const c : { Case { 42, 1.25, 53 }, Case { 2, 1.25, 3 }, Case { 83, 1.5, 125 }, Case { 943, 1.5, 1415 },
             Case { 1000, 1.75, 1750 }, Case { 7, 1.75, 12 }, Case { -1, 1.25, -1 }, Case { -2, 1.25, -2 },
             Case { -3, 1.5, -4 }, Case { 42, 2, 84 }, Case { INT_MAX, 1.5, INT_MAX }, Case { INT_MIN, 1.25, INT_MIN } }) {
        SCOPED_TRACE(std::to_string(c.units) + " at " + std::to_string(c.scale));
        EXPECT_EQ(DeviceOf(c.units, c.scale), c.device);
    }
    // Not a number, or below 1: scale 1.
    EXPECT_EQ(DeviceOf(5, std::nan("")), 5);
    EXPECT_EQ(DeviceOf(5, 0.5), 5);
    EXPECT_EQ(ClampScale(100), kMaxScale);

    struct Width {
        double scale;
        int width;
    };
    for (Width const w : { Width { 1, 1 }, Width { 1.0000001, 1 }, Width { 1.25, 2 }, Width { 1.5, 2 }, Width { 1.75, 2 },
             Width { 2, 2 }, Width { 2.5, 3 }, Width { 3, 3 } })
        EXPECT_EQ(ThinLineWidth(w.scale), w.width) << w.scale;

    EXPECT_EQ(DeviceBoxOf(Box { 40, 77, 6, 6 }, 1.25), (Box { 50, 96, 8, 8 }));
    EXPECT_EQ(DeviceBoxOf(Box { 40, 77, 6, 6 }, 3), (Box { 120, 231, 18, 18 }));
    EXPECT_EQ(DeviceTextHeight(13, 1.5), 20);
    EXPECT_EQ(DeviceTextHeight(53, 1.25), 66);

    ClientArea view(1000, 200, kDefaultDpi, 1.25);
    EXPECT_EQ(view.Width(), 1000);
    EXPECT_EQ(view.Height(), 200);
    EXPECT_EQ(view.Image().Width(), 1250);
    EXPECT_EQ(view.Image().Height(), 250);
    view.Resize(333, 77);
    EXPECT_EQ(view.Image().Width(), 416); // 416.25
    EXPECT_EQ(view.Image().Height(), 96); // 96.25
    view.SetScale(1.5);
    EXPECT_EQ(view.Width(), 333);
    EXPECT_EQ(view.Image().Width(), 500); // 499.5
}

class AtScale : public ::testing::TestWithParam<double> { };

// Every device pixel belongs to exactly one unit, the one whose pixels it lies in, and every
// unit's first and last pixels map back to it: a pointer anywhere in a position's column is that
// position.
TEST_P(AtScale, EveryDevicePixelMapsToTheUnitItLiesIn)
{
    double const s = GetParam();
    for (int unit = -5; unit <= 1005; ++unit) {
        int const first = DeviceOf(unit, s);
        int const end = DeviceOf(unit + 1, s);
        ASSERT_GE(end - first, 1) << unit;
        ASSERT_LE(end - first, static_cast<int>(std::ceil(s))) << unit;
        for (int device = first; device < end; ++device)
            ASSERT_EQ(UnitOf(device, s), unit) << "device pixel " << device;
    }
    // Far off the surface too: the unit whose pixels hold INT_MIN.
    std::int64_t const unit = UnitOf(INT_MIN, s);
    EXPECT_LE(std::floor(static_cast<double>(unit) * s + 0.5), static_cast<double>(INT_MIN));
    EXPECT_GT(std::floor(static_cast<double>(unit + 1) * s + 0.5), static_cast<double>(INT_MIN));
}

struct Picture {
    ClientArea view;
    std::vector<DrawnText> texts;
};

// Beans two columns clear of every tick (a line may reach a pixel into the next unit), a red line
// in no tick's column.
Picture Draw(double s, int mode = ModeIdle, int threshold = 455, int beanA = 103, int beanB = 706, int walker = 400)
{
    auto world = MakeWorld(beanA, beanB, walker, mode, threshold);
    Picture picture { ClientArea(kWidth, kHeight, kDefaultDpi, s), {} };
    Fill(picture.view, kGreyRef);
    TextRecorder recorder;
    OnDraw(*world, picture.view, &kDocument);
    picture.texts = recorder.Texts();
    return picture;
}

// The black runs of one row between two columns: (first column, width).
std::vector<std::pair<int, int>> BlackRuns(ClientArea const& view, int y, int from, int to)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = from; x <= to; ++x) {
        if (view.Pixel(x, y) != kBlackRef)
            continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.emplace_back(x, 1);
    }
    return runs;
}

// 101 ticks, all one width and each where the rule puts its column; every tick of a kind as long
// as every other, reaching down to the baseline.
TEST_P(AtScale, EveryTickHasOneWidthAndItsKindsLength)
{
    double const s = GetParam();
    Picture const picture = Draw(s);
    int const width = ThinLineWidth(s);
    // A row inside every tick, short ones too (unit row 79), below the labels' boxes.
    std::vector<std::pair<int, int>> const runs = BlackRuns(picture.view, R(79, s), R(40, s), R(945, s));
    ASSERT_EQ(runs.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        SCOPED_TRACE(i);
        int const x = kOriginX + kTickSpacing * i;
        EXPECT_EQ(runs[i], std::make_pair(R(x, s), width));
        int const length = i % kLabelEvery == 0 ? kLongTick : i % kMediumTickEvery == 0 ? kMediumTick : kShortTick;
        // Black from the tick's top to the baseline's last row, and not above it.
        int const top = R(kBaselineY - length, s);
        for (int y = top; y < R(kBaselineY, s) + width; ++y)
            ASSERT_EQ(picture.view.Pixel(R(x, s), y), kBlackRef) << y;
        EXPECT_NE(picture.view.Pixel(R(x, s), top - 1), kBlackRef);
    }
    // The baseline: `width` rows from 42 to 942's last pixel.
    for (int y = R(kBaselineY, s); y < R(kBaselineY, s) + width; ++y) {
        std::vector<std::pair<int, int>> const baseline = BlackRuns(picture.view, y, 0, picture.view.Image().Width() - 1);
        ASSERT_FALSE(baseline.empty());
        EXPECT_EQ(baseline.front().first, R(kOriginX, s));
        EXPECT_GE(baseline.back().first + baseline.back().second, R(kBaselineEndX, s));
    }
    EXPECT_EQ(picture.view.Pixel(R(kOriginX, s) - 1, R(kBaselineY, s)), kGreyRef);
    EXPECT_EQ(picture.view.Pixel(R(500, s), R(kBaselineY, s) + width), kGreyRef);
}

// Every label in one font at s times the design's size, in cells of one height whose corners
// follow the rounding rule; the walker's label and the button words likewise.
TEST_P(AtScale, EveryTextOfASizeIsTheSameSize)
{
    double const s = GetParam();
    for (int mode : { ModeIdle, ModePlaying }) {
        Picture const picture = Draw(s, mode);
        Picture const design = Draw(1, mode);
        ASSERT_EQ(picture.texts.size(), design.texts.size());
        std::set<int> labelHeights;
        std::set<int> labelFonts;
        for (std::size_t i = 0; i < picture.texts.size(); ++i) {
            DrawnText const& text = picture.texts[i];
            DrawnText const& one = design.texts[i];
            SCOPED_TRACE(NameOf(text));
            EXPECT_EQ(text.font.m_pixelHeight, R(one.font.m_pixelHeight, s));
            EXPECT_EQ(text.cell.m_x, R(one.cell.m_x, s));
            EXPECT_EQ(text.cell.m_y, R(one.cell.m_y, s));
            // Hinting rounds each size on its own: up to a couple of pixels, and a pixel a character.
            EXPECT_NEAR(text.cell.m_height, s * one.cell.m_height, s + 1);
            EXPECT_NEAR(text.cell.m_width, s * one.cell.m_width, (s + 1) * static_cast<double>(text.text.size()));
            if (text.cell.m_y == R(kTickLabelY, s)) {
                labelHeights.insert(text.cell.m_height);
                labelFonts.insert(text.font.m_pixelHeight);
            }
        }
        EXPECT_EQ(labelHeights.size(), 1u);
        EXPECT_EQ(labelFonts.size(), 1u);
    }
}

// Where a button word's box lies over the red line the design itself, at scale 1, covers the
// line's first rows; at any s the box covers no more of it than those rows' pixels (as texts
// rasterised at the screen's dpi over an unscaled layout did, down to row 80). The red line is
// ThinLineWidth(s) columns at its position's first pixel, red from there down to the band. No
// text's ink meets the ruler or another text's, no text's box blanks the ruler, and boxes meet
// only where they meet at scale 1.
TEST_P(AtScale, TheRedLineShowsAsAtScale1AndNoTextMeetsTheRulerOrAnotherText)
{
    double const s = GetParam();
    int const width = ThinLineWidth(s);
    struct Case {
        int mode;
        int threshold;
    };
    // Under "Go", "+", "-" and "Stop", and in the open.
    for (Case const c : { Case { ModeIdle, 455 }, Case { ModeIdle, 310 }, Case { ModePlaying, 265 },
             Case { ModePlaying, 370 }, Case { ModePlaying, 530 }, Case { ModePlaying, 600 } }) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + (c.mode == ModePlaying ? " playing" : " idle"));
        Picture const picture = Draw(s, c.mode, c.threshold);
        Picture const design = Draw(1, c.mode, c.threshold);
        int hiddenAtScale1 = kThresholdTopY - 1;
        for (DrawnText const& text : design.texts)
            if (text.cell.m_y == kButtonY && text.cell.m_x <= ClientXOf(c.threshold) && text.cell.Right() >= ClientXOf(c.threshold))
                hiddenAtScale1 = std::max(hiddenAtScale1, text.cell.Bottom());
        int const column = R(ClientXOf(c.threshold), s);
        for (int x = column; x < column + width; ++x) {
            for (int y = R(hiddenAtScale1 + 1, s); y < R(kThresholdEndY - 1, s); ++y)
                ASSERT_EQ(picture.view.Pixel(x, y), kRedRef) << x << ", " << y;
            if (hiddenAtScale1 < kThresholdTopY)
                EXPECT_NE(picture.view.Pixel(x, R(kThresholdTopY, s) - 1), kRedRef);
            EXPECT_EQ(picture.view.Pixel(x, R(kThresholdEndY - 1, s)), kWhiteRef); // the band
        }
        EXPECT_NE(picture.view.Pixel(column - 1, R(70, s)), kRedRef);
        EXPECT_NE(picture.view.Pixel(column + width, R(70, s)), kRedRef);

        std::vector<std::string> faults = Overlaps(picture.texts, picture.view.Image(), picture.view.Image().Rect(), s);
        ASSERT_EQ(picture.texts.size(), design.texts.size());
        for (std::size_t i = 0; i < picture.texts.size(); ++i)
            for (std::size_t j = i + 1; j < picture.texts.size(); ++j)
                if (!picture.texts[i].cell.Intersected(picture.texts[j].cell).IsEmpty()
                    && design.texts[i].cell.Intersected(design.texts[j].cell).IsEmpty())
                    faults.push_back(NameOf(picture.texts[i]) + "'s box meets " + NameOf(picture.texts[j]) + "'s");
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

// A band redraw changes the band's rows and nothing above them, and leaves the picture a full
// repaint would have drawn.
TEST_P(AtScale, TheWalkerBandRedrawsItsOwnRowsOnly)
{
    double const s = GetParam();
    auto world = MakeWorld(100, 800, 700, ModePlaying, 100);
    ClientArea view(kWidth, kHeight, kDefaultDpi, s);
    OnDraw(*world, view, &kDocument);
    PixelImage const before = view.Image();
    world->m_walker = 5;
    DrawWalkerBand(*world, view);
    ClientArea expected(kWidth, kHeight, kDefaultDpi, s);
    OnDraw(*world, expected, &kDocument);
    int const bandTop = R(kBandCentreY - kBandPenWidth / 2, s);
    for (int y = 0; y < view.Image().Height(); ++y)
        for (int x = 0; x < view.Image().Width(); ++x) {
            Rgb const wanted = y < bandTop ? before.Pixel(x, y) : expected.Image().Pixel(x, y);
            ASSERT_EQ(view.Image().Pixel(x, y), wanted) << "x " << x << ", y " << y;
        }
    // The band's rows: white from 83 to 172 away from the arrow and its label.
    EXPECT_EQ(view.Pixel(R(900, s), bandTop), kWhiteRef);
    EXPECT_EQ(view.Pixel(R(900, s), R(173, s) - 1), kWhiteRef);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtScale, ::testing::ValuesIn(kScales), ScaleName);

// The places the design names at 1.5: the ruler's ends, the first tick, the red line, a bean and
// the band, by the rounding rule.
TEST(SceneAtScale1_5, RulerLineBeanAndBandWhereTheRulePutsThem)
{
    Picture const picture = Draw(1.5, ModeIdle, 450, 100, 800, 400);
    ClientArea const& view = picture.view;
    // The baseline, row 80 from 42 to 942: rows 120..121, columns 63..1414.
    for (int y : { 120, 121 }) {
        EXPECT_EQ(view.Pixel(62, y), kGreyRef);
        EXPECT_EQ(view.Pixel(63, y), kBlackRef);
        EXPECT_EQ(view.Pixel(1414, y), kBlackRef);
        EXPECT_EQ(view.Pixel(1415, y), kGreyRef);
    }
    EXPECT_EQ(view.Pixel(1000, 122), kGreyRef);
    // The first tick, column 42 rows 74..79: columns 63..64, rows 111..119.
    for (int y = 111; y <= 119; ++y) {
        EXPECT_EQ(view.Pixel(63, y), kBlackRef) << y;
        EXPECT_EQ(view.Pixel(64, y), kBlackRef) << y;
        EXPECT_NE(view.Pixel(65, y), kBlackRef) << y;
    }
    // The red line, column 492 rows 54..82: columns 738..739, rows 81..124; the band from 125.
    for (int y = 81; y <= 124; ++y) {
        EXPECT_EQ(view.Pixel(738, y), kRedRef) << y;
        EXPECT_EQ(view.Pixel(739, y), kRedRef) << y;
    }
    EXPECT_EQ(view.Pixel(738, 80), kGreyRef);
    EXPECT_EQ(view.Pixel(738, 125), kWhiteRef);
    // Bean A at 100, columns 140..145 rows 77..82: an azure and blue outline two pixels wide round
    // a cyan middle, from column 210 and row 116 (115.5) to column 219 and row 125.
    EXPECT_EQ(view.Pixel(210, 117), kAzureRef); // column 140, row 78
    EXPECT_EQ(view.Pixel(211, 118), kAzureRef);
    EXPECT_EQ(view.Pixel(210, 120), kBlueRef); // column 140, row 79
    EXPECT_EQ(view.Pixel(215, 120), kCyanRef); // column 143, row 80
    EXPECT_EQ(view.Pixel(213, 116), kBlueRef); // column 142, row 77
    EXPECT_EQ(view.Pixel(218, 117), kAzureRef); // column 145, row 78
    EXPECT_EQ(view.Pixel(219, 120), kBlueRef); // the outline's second column, past 145's one
    EXPECT_EQ(view.Pixel(209, 117), kGreyRef); // column 139, row 78
    EXPECT_EQ(view.Pixel(209, 120), kBlackRef); // the baseline under column 139
    // The band, rows 83..172: rows 125..259 (124.5 and 259.5 rounded up) in every column.
    for (int x : { 0, 1000, 1499 }) {
        EXPECT_EQ(view.Pixel(x, 124), kGreyRef) << x;
        EXPECT_EQ(view.Pixel(x, 125), kWhiteRef) << x;
        EXPECT_EQ(view.Pixel(x, 259), kWhiteRef) << x;
        EXPECT_EQ(view.Pixel(x, 260), kGreyRef) << x;
    }
}

}
}
