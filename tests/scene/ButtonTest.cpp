/*
 * Draws the scene once for each mode and resolution and checks the button words in its top rows.
 * Each case lists the words with their left columns; from these come the expected boxes, and every
 * pixel of the strip is judged by whether it lies in one. The grey fill beforehand tells untouched
 * background from a box's white.
 */
#include "SceneTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

struct Word {
    char const* text;
    int x;
};

struct ButtonCase {
    int mode;
    int dpi;
    std::vector<Word> words;
    char const* lastText; // m_text after the repaint
};

// The test framework needs unique names, so no two cases may share both mode and resolution.
std::string Name(::testing::TestParamInfo<ButtonCase> const& info)
{
    return "Mode" + std::to_string(info.param.mode) + "At" + std::to_string(info.param.dpi) + "Dpi";
}

class Buttons : public ::testing::TestWithParam<ButtonCase> { };

// Above row 54 the scene shows nothing but the button words: each a white box from its
// top-left corner, black glyphs inside, and the background everywhere else.
TEST_P(Buttons, ShowTheirWordsInBoxesFromRowZero)
{
    ButtonCase const& c = GetParam();
    auto world = MakeWorld(100, 800, 450, c.mode, 600);
    ClientArea view(kWidth, kHeight, c.dpi);
    Fill(view, kGreyRef);
    OnDraw(*world, view, &kDocument);

    // The cases use 96 and 120 dpi only; another resolution would need its own height here.
    int const emHeight = c.dpi == 96 ? 53 : 67;
    std::vector<Box> boxes;
    for (Word const& word : c.words)
        boxes.push_back(ExpectedTextBox(word.x, 0, word.text, emHeight));
    std::vector<int> black(boxes.size(), 0);
    // Whatever a box has below row 53 is not checked.
    for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ColorRef const pixel = view.Pixel(x, y);
            bool inBox = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (boxes[i].Contains(x, y)) {
                    inBox = true;
                    black[i] += pixel == kBlackRef;
                }
            }
            if (inBox)
                ASSERT_TRUE(IsTextPixel(pixel)) << "x " << x << ", y " << y;
            else
                ASSERT_EQ(pixel, kGreyRef) << "x " << x << ", y " << y;
        }
    }
    // A blank white box would pass the pixel checks above, so the count of black pixels shows that
    // glyphs were drawn.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GT(black[i], 50) << c.words[i].text;
        EXPECT_EQ(view.Pixel(c.words[i].x, 0), kWhiteRef) << c.words[i].text;
    }
    EXPECT_STREQ(world->m_text, c.lastText);
}

std::vector<Word> const kGo { { "Go", 340 } };
std::vector<Word> const kPlaying { { "Stop", 560 }, { "+", 300 }, { "-", 408 } };

INSTANTIATE_TEST_SUITE_P(Modes, Buttons,
    ::testing::Values(ButtonCase { ModeIdle, 96, kGo, "Go" }, ButtonCase { ModePlaying, 96, kPlaying, "-" },
        ButtonCase { ModeDragBeanA, 96, kGo, "Go" }, ButtonCase { ModeDragBeanB, 96, kGo, "Go" },
        ButtonCase { ModeDragWalker, 96, kGo, "Go" }, ButtonCase { ModeIdle, 120, kGo, "Go" },
        ButtonCase { ModePlaying, 120, kPlaying, "-" }),
    Name);

}
}
