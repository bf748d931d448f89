#include "SceneTesting.h"

#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "tests/support/SceneInk.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

TEST(ScaleHelpers, UnitsAndDevicePixels)
{
    EXPECT_EQ(DeviceOf(42, 2), 84);
    EXPECT_EQ(DeviceOf(-3, 3), -9);
    EXPECT_EQ(DeviceOf(INT_MAX, 2), INT_MAX);
    EXPECT_EQ(DeviceOf(INT_MIN, 3), INT_MIN);
    EXPECT_EQ(DeviceOf(5, 0), 5); // scales below 1 are 1
    EXPECT_EQ(UnitOf(84, 2), 42);
    EXPECT_EQ(UnitOf(85, 2), 42);
    EXPECT_EQ(UnitOf(86, 2), 43);
    EXPECT_EQ(UnitOf(-1, 2), -1);
    EXPECT_EQ(UnitOf(-2, 2), -1);
    EXPECT_EQ(UnitOf(-3, 2), -2);
    EXPECT_EQ(UnitOf(INT_MIN, 3), INT_MIN / 3 - 1);
    EXPECT_EQ(DeviceBoxOf(Box { 40, 77, 6, 6 }, 3), (Box { 120, 231, 18, 18 }));

    ClientArea view(100, 20, kDefaultDpi, 3);
    EXPECT_EQ(view.Width(), 100);
    EXPECT_EQ(view.Height(), 20);
    EXPECT_EQ(view.Image().Width(), 300);
    EXPECT_EQ(view.Image().Height(), 60);
    view.SetScale(kMaxScale + 5);
    EXPECT_EQ(view.Scale(), kMaxScale);
    EXPECT_EQ(view.Image().Width(), 100 * kMaxScale);
    view.SetScale(-1);
    EXPECT_EQ(view.Scale(), 1);
    EXPECT_EQ(view.Image().Width(), 100);
}

struct SceneCase {
    char const* name;
    int beanA;
    int beanB;
    int walker;
    int mode;
    std::int32_t threshold;
};

SceneCase const kSceneCases[] = {
    { "Idle", 100, 800, 400, ModeIdle, 450 },
    { "PlayingAtTheEnds", 0, 899, 0, ModePlaying, 0 },
    { "DraggingTheWalkerRightOfOneBean", 450, 450, 899, ModeDragWalker, 899 },
    { "LineOffTheClientArea", 300, 600, 10, ModePlaying, 2000 },
};

struct ScaledCase {
    SceneCase scene;
    int scale;
};

std::string ScaledName(::testing::TestParamInfo<ScaledCase> const& info)
{
    return std::string(info.param.scene.name) + "AtScale" + std::to_string(info.param.scale);
}

std::vector<ScaledCase> ScaledCases()
{
    std::vector<ScaledCase> cases;
    for (SceneCase const& scene : kSceneCases)
        for (int scale : { 2, 3 })
            cases.push_back(ScaledCase { scene, scale });
    return cases;
}

// The scene over a grey background, so that everything it paints shows, with its texts.
struct Drawn {
    ClientArea view;
    std::vector<DrawnText> texts;
};

Drawn DrawOnGrey(SceneCase const& c, int scale, int dpi = kDefaultDpi)
{
    auto world = MakeWorld(c.beanA, c.beanB, c.walker, c.mode, c.threshold);
    Drawn drawn { ClientArea(kWidth, kHeight, dpi, scale), {} };
    Fill(drawn.view, kGreyRef);
    TextRecorder recorder;
    OnDraw(*world, drawn.view, &kDocument);
    drawn.texts = recorder.Texts();
    return drawn;
}

class ScaledScene : public ::testing::TestWithParam<ScaledCase> { };

// Outside the texts, every pixel at scale s is the pixel of its unit at scale 1: the ruler, the
// beans, the red line, the walker band and the arrow are the design's, s times as large.
TEST_P(ScaledScene, IsTheDesignsPictureBlownUpOutsideTheTexts)
{
    int const s = GetParam().scale;
    Drawn const design = DrawOnGrey(GetParam().scene, 1);
    Drawn const scaled = DrawOnGrey(GetParam().scene, s);
    PixelImage const& image = scaled.view.Image();
    ASSERT_EQ(image.Width(), kWidth * s);
    ASSERT_EQ(image.Height(), kHeight * s);

    std::vector<Box> cells;
    for (DrawnText const& text : design.texts)
        cells.push_back(DeviceBoxOf(text.cell, s));
    for (DrawnText const& text : scaled.texts)
        cells.push_back(text.cell);
    int compared = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            bool inText = false;
            for (Box const& cell : cells)
                inText = inText || cell.Contains(x, y);
            if (inText)
                continue;
            ++compared;
            ASSERT_EQ(image.Pixel(x, y), design.view.Image().Pixel(UnitOf(x, s), UnitOf(y, s))) << "x " << x << ", y " << y;
        }
    }
    EXPECT_GT(compared, image.Width() * image.Height() * 9 / 10);
}

// Each text at s times its size, its cell from s times its corner, about s times as large.
TEST_P(ScaledScene, TextsAreDrawnAtTheirSizeTimesTheScale)
{
    int const s = GetParam().scale;
    Drawn const design = DrawOnGrey(GetParam().scene, 1);
    Drawn const scaled = DrawOnGrey(GetParam().scene, s);
    ASSERT_EQ(scaled.texts.size(), design.texts.size());
    for (std::size_t i = 0; i < design.texts.size(); ++i) {
        DrawnText const& one = design.texts[i];
        DrawnText const& text = scaled.texts[i];
        SCOPED_TRACE(NameOf(text));
        ASSERT_EQ(text.text, one.text);
        EXPECT_EQ(text.font.m_pixelHeight, s * one.font.m_pixelHeight);
        EXPECT_EQ(text.cell.m_x, s * one.cell.m_x);
        EXPECT_EQ(text.cell.m_y, s * one.cell.m_y);
        // Hinting rounds each size on its own: up to a pixel of the scale per character.
        int const characters = static_cast<int>(text.text.size());
        EXPECT_NEAR(text.cell.m_width, s * one.cell.m_width, s * characters);
        EXPECT_NEAR(text.cell.m_height, s * one.cell.m_height, s);
        EXPECT_NEAR(text.ink.m_y, s * one.ink.m_y, 2 * s);
        EXPECT_NEAR(text.ink.Bottom(), s * one.ink.Bottom() + s - 1, 2 * s);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScaledScene, ::testing::ValuesIn(ScaledCases()), ScaledName);

// The places the design names, at scale 2: each unit two by two pixels.
TEST(SceneAtScale2, RulerLineBeanAndBandWhereTheDesignPutsThemTwiceOver)
{
    Drawn const drawn = DrawOnGrey(kSceneCases[0], 2); // beans 100 and 800, line at 450, walker 400
    ClientArea const& view = drawn.view;

    // The first tick, x = 42, rows 74..79: columns 84..85, rows 148..159 (the label's white box
    // lies round its top).
    for (int y = 148; y <= 159; ++y) {
        EXPECT_NE(view.Pixel(83, y), kBlackRef) << y;
        EXPECT_EQ(view.Pixel(84, y), kBlackRef) << y;
        EXPECT_EQ(view.Pixel(85, y), kBlackRef) << y;
        EXPECT_NE(view.Pixel(86, y), kBlackRef) << y;
    }
    EXPECT_EQ(view.Pixel(84, 147), kWhiteRef);
    EXPECT_EQ(view.Pixel(86, 150), kGreyRef);
    // The baseline, row 80 from 42 to 942: rows 160..161, columns 84..1885.
    for (int y : { 160, 161 }) {
        EXPECT_EQ(view.Pixel(83, y), kGreyRef);
        EXPECT_EQ(view.Pixel(84, y), kBlackRef);
        EXPECT_EQ(view.Pixel(1885, y), kBlackRef);
        EXPECT_EQ(view.Pixel(1886, y), kGreyRef);
    }
    EXPECT_EQ(view.Pixel(1000, 159), kGreyRef);
    EXPECT_EQ(view.Pixel(1000, 162), kGreyRef);

    // The red line, column 492, rows 54..82: columns 984..985, rows 108..165.
    for (int y = 108; y <= 165; ++y) {
        EXPECT_EQ(view.Pixel(984, y), kRedRef) << y;
        EXPECT_EQ(view.Pixel(985, y), kRedRef) << y;
        EXPECT_NE(view.Pixel(983, y), kRedRef) << y;
        EXPECT_NE(view.Pixel(986, y), kRedRef) << y;
    }
    EXPECT_EQ(view.Pixel(984, 107), kGreyRef);
    EXPECT_EQ(view.Pixel(984, 166), kWhiteRef);

    // Bean A at 100: columns 140..145, rows 77..82 become 280..291 by 154..165, the corners kept.
    for (int y = 154; y <= 165; ++y) {
        for (int x = 278; x <= 293; ++x) {
            int const unitX = x / 2 - 142, unitY = y / 2;
            bool const outside = unitX < -2 || unitX > 3;
            bool const corner = (unitX == -2 || unitX == 3) && (unitY == 77 || unitY == 82);
            ColorRef const pixel = view.Pixel(x, y);
            if (outside || corner) {
                EXPECT_TRUE(pixel == kGreyRef || pixel == kBlackRef) << x << "," << y;
                continue;
            }
            bool const edge = unitX == -2 || unitX == 3 || unitY == 77 || unitY == 82;
            bool const blue = edge && (unitX == -2 || unitX == 3 ? unitY == 79 || unitY == 80 : unitX == 0 || unitX == 1);
            ColorRef const expected = blue ? kBlueRef : edge ? kAzureRef : kCyanRef;
            EXPECT_EQ(pixel, expected) << x << "," << y;
        }
    }

    // The walker band, rows 83..172: rows 166..345, all 2000 columns.
    for (int x : { 0, 1000, 1999 }) {
        EXPECT_EQ(view.Pixel(x, 165), kGreyRef) << x;
        EXPECT_EQ(view.Pixel(x, 166), kWhiteRef) << x;
        EXPECT_EQ(view.Pixel(x, 345), kWhiteRef) << x;
        EXPECT_EQ(view.Pixel(x, 346), kGreyRef) << x;
    }
    // The shaft, columns 442..443 from row 84 to 139: 884..887, rows 168..279.
    for (int x = 884; x <= 887; ++x) {
        EXPECT_EQ(view.Pixel(x, 168), kBlackRef) << x;
        EXPECT_EQ(view.Pixel(x, 279), kBlackRef) << x;
    }
    EXPECT_EQ(view.Pixel(883, 200), kWhiteRef);
    EXPECT_EQ(view.Pixel(888, 200), kWhiteRef);
}

// A band redraw at scale 3 changes rows 249..518 (83..172) and nothing above them.
TEST(SceneAtScale3, TheWalkerBandRedrawsItsOwnRowsOnly)
{
    auto world = MakeWorld(100, 800, 700, ModePlaying, 100);
    ClientArea view(kWidth, kHeight, kDefaultDpi, 3);
    OnDraw(*world, view, &kDocument);
    PixelImage const before = view.Image();
    world->m_walker = 5;
    DrawWalkerBand(*world, view);
    ClientArea expected(kWidth, kHeight, kDefaultDpi, 3);
    OnDraw(*world, expected, &kDocument);
    for (int y = 0; y < view.Image().Height(); ++y)
        for (int x = 0; x < view.Image().Width(); ++x) {
            Rgb const wanted = y < 249 ? before.Pixel(x, y) : expected.Image().Pixel(x, y);
            ASSERT_EQ(view.Image().Pixel(x, y), wanted) << "x " << x << ", y " << y;
        }
    EXPECT_EQ(view.Pixel(3 * 142, 3 * 82 + 2), kRedRef);
}

// The texts' ink keeps clear of the ruler and of each other at every scale, as the design has it
// at 96 pixels per inch. A desktop at 192 dpi that drew the texts at twice the size over the
// unscaled layout did not: that picture fails the same check.
TEST(SceneAtScale, NothingOverlapsAtAnyScale)
{
    for (int scale : { 1, 2, 3 }) {
        for (SceneCase const& scene : kSceneCases) {
            SCOPED_TRACE(std::string(scene.name) + " at scale " + std::to_string(scale));
            Drawn const drawn = DrawOnGrey(scene, scale);
            std::vector<std::string> const faults = Overlaps(drawn.texts, drawn.view.Image(), drawn.view.Image().Rect(), scale);
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
    }

    Drawn const old = DrawOnGrey(kSceneCases[0], 1, 2 * kDefaultDpi);
    std::vector<std::string> const faults = Overlaps(old.texts, old.view.Image(), old.view.Image().Rect(), 1);
    auto const said = [&](std::string const& words) {
        for (std::string const& fault : faults)
            if (fault.find(words) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(said("meets the ruler"));
    EXPECT_TRUE(said("the ruler is blank"));
    EXPECT_TRUE(said("Go at"));
}

TEST(SurfaceAtScale, LinesStrokesAndFontsAreScaledAndClipped)
{
    for (int s : { 2, 3 }) {
        SCOPED_TRACE(s);
        ClientArea view(20, 20, 120, s);
        Fill(view, kGreyRef);
        ClientDC dc(view);
        // Fonts come out s times their em height; the default font knows its scale.
        EXPECT_EQ(dc.CurrentFont(), (FontSpec { 0, "", static_cast<double>(s) }));
        Font font;
        ASSERT_TRUE(font.CreatePointFont(160, "", view.DpiY()));
        dc.SelectObject(font);
        EXPECT_EQ(dc.CurrentFont(), (FontSpec { 27 * s, "", static_cast<double>(s) }));

        // Lines at the edges of the 32-bit range paint whole rows and columns, nothing wraps.
        dc.MoveTo(INT_MIN, 3);
        dc.LineTo(INT_MAX, 3);
        dc.MoveTo(15, INT_MAX);
        dc.LineTo(15, INT_MIN);
        PixelImage const& image = view.Image();
        for (int x = 0; x < image.Width(); ++x)
            for (int y = 3 * s; y < 4 * s; ++y)
                ASSERT_EQ(image.Pixel(x, y), RgbOf(kBlackRef)) << x << "," << y;
        for (int y = 0; y < image.Height(); ++y)
            ASSERT_EQ(image.Pixel(15 * s + s - 1, y), RgbOf(kBlackRef)) << y;
        EXPECT_EQ(view.Pixel(15 * s - 1, 0), kGreyRef);
        EXPECT_EQ(view.Pixel(16 * s, 0), kGreyRef);

        // The 5-wide dot of a bean over (5, 10)..(6, 10): the same units as at scale 1.
        dc.SelectObject(Pen { PenStyle::Solid, 5, kCyanRef });
        dc.MoveTo(5, 10);
        dc.LineTo(6, 10);
        for (int y = 7 * s; y < 13 * s; ++y) {
            int const unitY = y / s;
            int const first = unitY == 7 || unitY == 12 ? 5 : 3;
            int const last = unitY == 7 || unitY == 12 ? 5 : 7;
            for (int x = 0; x < 10 * s; ++x) {
                bool const inside = x / s >= first && x / s <= last;
                EXPECT_EQ(view.Pixel(x, y) == kCyanRef, inside) << x << "," << y;
            }
        }
    }
}

}
}
