#include "SceneTesting.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The pixels that differ between two images of one size.
std::vector<std::pair<int, int>> Differences(PixelImage const& a, PixelImage const& b)
{
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                found.emplace_back(x, y);
    return found;
}

bool OnBorder(Box const& box, int x, int y)
{
    return box.Contains(x, y) && (x == box.m_x || x == box.Right() || y == box.m_y || y == box.Bottom());
}

ClientArea Scene(World& world)
{
    ClientArea view(kWidth, kHeight);
    view.EraseWhite();
    OnDraw(world, view, &kDocument);
    return view;
}

struct MarkCase {
    char const* name;
    int beanA, beanB, walker;
    Pick item;
};

class FocusMark : public ::testing::TestWithParam<MarkCase> { };

// Drawn over the full scene, the mark changes only its own border, whose pixels are black and
// white in turn, and encloses the item's glyph with room to spare.
TEST_P(FocusMark, IsADottedBoxRoundTheGlyph)
{
    auto const& c = GetParam();
    auto world = MakeWorld(c.beanA, c.beanB, c.walker, ModeIdle, 450);
    ClientArea const plain = Scene(*world);
    ClientArea marked = Scene(*world);
    DrawFocusMark(*world, c.item, marked);
    Box const box = FocusMarkBox(*world, c.item, marked);

    auto const changed = Differences(plain.Image(), marked.Image());
    EXPECT_GT(changed.size(), 10u);
    for (auto const& [x, y] : changed)
        ASSERT_TRUE(OnBorder(box, x, y)) << x << "," << y;
    Box const visible = box.Intersected(marked.Image().Rect());
    for (int x = visible.m_x; x <= visible.Right(); ++x) {
        for (int y = visible.m_y; y <= visible.Bottom(); ++y) {
            if (OnBorder(box, x, y)) {
                ASSERT_EQ(marked.Pixel(x, y), (x + y) % 2 == 0 ? kBlackRef : kWhiteRef) << x << "," << y;
            }
        }
    }

    if (c.item == PickWalker) {
        // The arrow (columns W + 38..W + 47, rows 84..139) and the label, inside the band's rows.
        Box const label = ExpectedTextBox(c.walker + 14, 140, "kovra", 21);
        int const x = c.walker + 42;
        EXPECT_LT(box.m_x, std::min(x - 4, label.m_x));
        EXPECT_GT(box.Right(), std::max(x + 5, label.Right()));
        EXPECT_EQ(box.m_y, 83);
        EXPECT_GT(box.Bottom(), label.Bottom());
        EXPECT_LE(box.Bottom(), 172);
    } else {
        int const x = (c.item == PickBeanA ? c.beanA : c.beanB) + 42;
        EXPECT_EQ(box, (Box { x - 5, 74, 12, 12 }));
    }
}

INSTANTIATE_TEST_SUITE_P(Items, FocusMark,
    ::testing::Values(MarkCase { "BeanA", 100, 800, 400, PickBeanA }, MarkCase { "BeanB", 100, 800, 400, PickBeanB },
        MarkCase { "BeanAtZero", 0, 800, 400, PickBeanA }, MarkCase { "BeanAt899", 100, 899, 400, PickBeanB },
        MarkCase { "Walker", 100, 800, 400, PickWalker }, MarkCase { "WalkerAtZero", 100, 800, 0, PickWalker },
        MarkCase { "WalkerAt899", 100, 800, 899, PickWalker }),
    [](auto const& testCase) { return testCase.param.name; });

// A band redraw and the mark after it leave exactly what a full repaint with the mark shows:
// nothing of the walker's old mark stays, and a bean's mark is whole again.
TEST(FocusMarkTest, ABandRedrawLeavesNoOldMark)
{
    for (Pick const item : { PickWalker, PickBeanA }) {
        auto world = MakeWorld(100, 800, 400, ModeIdle, 450);
        ClientArea view = Scene(*world);
        DrawFocusMark(*world, item, view);
        world->m_walker = 90; // next to bean A, so that the two marks meet
        DrawWalkerBand(*world, view);
        DrawFocusMark(*world, item, view);

        ClientArea expected = Scene(*world);
        DrawFocusMark(*world, item, expected);
        EXPECT_TRUE(Differences(view.Image(), expected.Image()).empty()) << item;
    }
}

}
}

namespace tarvik::testing {
namespace {

// At scale 2 every unit of the mark is a 2 by 2 block of its colour, where the scale-1 mark has
// that unit; nothing else changes.
TEST(FocusMarkTest, ScalesAsTheSceneDoes)
{
    constexpr int kScale = 2;
    for (Pick const item : { PickBeanB, PickWalker }) {
        auto world = MakeWorld(100, 800, 400, ModeIdle, 450);
        ClientArea plain(kWidth, kHeight, kDefaultDpi, kScale);
        OnDraw(*world, plain, &kDocument);
        ClientArea marked(kWidth, kHeight, kDefaultDpi, kScale);
        OnDraw(*world, marked, &kDocument);
        DrawFocusMark(*world, item, marked);
        Box const box = FocusMarkBox(*world, item, marked);
        if (item == PickBeanB)
            EXPECT_EQ(box, (Box { 800 + 42 - 5, 74, 12, 12 }));
        int changed = 0;
        for (int y = 0; y < marked.Image().Height(); ++y) {
            for (int x = 0; x < marked.Image().Width(); ++x) {
                int const ux = x / kScale, uy = y / kScale;
                bool const border = box.Contains(ux, uy)
                    && (ux == box.m_x || ux == box.Right() || uy == box.m_y || uy == box.Bottom());
                if (border) {
                    ASSERT_EQ(marked.Pixel(x, y), (ux + uy) % 2 == 0 ? kBlackRef : kWhiteRef) << x << "," << y;
                    changed += marked.Pixel(x, y) != plain.Pixel(x, y);
                } else {
                    ASSERT_EQ(marked.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_GT(changed, 40);
    }
}

}
}
