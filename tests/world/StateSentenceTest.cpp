/*
 * Checks the sentence that StateSentence builds from a World's beans, walker, speed and mode. Put
 * copies the numbers of a case into a world whose table holds the midpoint rule, and the whole
 * sentence is compared, so wording and punctuation count too. A last test installs a translator,
 * which lives outside the world and therefore has to be taken out again by the fixture.
 */
#include "TestSupport.h"

#include "world/StateSentence.h"
#include "world/Translate.h"

#include <map>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct SentenceCase {
    char const* name;
    int beanA, beanB, walker, speed, mode;
    char const* sentence;
};

class StateSentenceTest : public ::testing::TestWithParam<SentenceCase> {
protected:
    StateSentenceTest() { FillMidpoint(m_world->Table(), kPositions); }
    // Runs even when a test fails. A translator left installed would change the sentences of later
    // tests, and the one below refers to a map that ends with its test.
    ~StateSentenceTest() override { InstallTranslator({}); }

    void Put(SentenceCase const& c)
    {
        m_world->m_beanA = c.beanA;
        m_world->m_beanB = c.beanB;
        m_world->m_walker = c.walker;
        m_world->m_speed = c.speed;
        m_world->m_mode = c.mode;
    }

    std::unique_ptr<World> m_world { MakeWorld() };
};

}

// The midpoint rule throughout: the line of beans at 41 and 127 is at 84.
TEST_P(StateSentenceTest, SaysWhereEverythingIsAndWhereKovraGoes)
{
    Put(GetParam());
    EXPECT_EQ(StateSentence(*m_world), GetParam().sentence);
}

// The midpoint rounds up: beans at 0 and 899 put the red line at 450, not 449.
INSTANTIATE_TEST_SUITE_P(States, StateSentenceTest,
    ::testing::Values(
        SentenceCase { "LeftOfTheLine", 41, 127, 10, 7, ModeIdle,
            "豆子在 41 和 127，kovra 在 10，红线在 84：kovra 朝左边的豆子走；速度 7；已停止" },
        // The beans are named left to right, whichever is bean A.
        SentenceCase { "BeansOutOfOrder", 127, 41, 83, 7, ModeIdle,
            "豆子在 41 和 127，kovra 在 83，红线在 84：kovra 朝左边的豆子走；速度 7；已停止" },
        // On the line the walker goes for the right bean, as the walking tick does.
        SentenceCase { "OnTheLine", 41, 127, 84, 7, ModeIdle,
            "豆子在 41 和 127，kovra 在 84，红线在 84：kovra 朝右边的豆子走；速度 7；已停止" },
        SentenceCase { "OnABean", 41, 127, 127, 0, ModeIdle,
            "豆子在 41 和 127，kovra 在 127，红线在 84：kovra 在豆子上；速度 0；已停止" },
        SentenceCase { "BeansTogether", 300, 300, 899, 7, ModeIdle,
            "豆子在 300 和 300，kovra 在 899，红线在 300：kovra 朝两颗豆子走；速度 7；已停止" },
        SentenceCase { "Playing", 0, 899, 600, 255, ModePlaying,
            "豆子在 0 和 899，kovra 在 600，红线在 450：kovra 朝右边的豆子走；速度 255；正在播放" },
        SentenceCase { "ADragIsNotPlaying", 0, 899, 600, 255, ModeDragWalker,
            "豆子在 0 和 899，kovra 在 600，红线在 450：kovra 朝右边的豆子走；速度 255；已停止" }),
    [](auto const& testCase) { return testCase.param.name; });

// Each piece goes through the translator under the context "State", and the numbers follow the
// translation.
TEST_F(StateSentenceTest, SpeaksTheInstalledLanguage)
{
    std::map<std::string, std::string> const english {
        { "豆子在 %1 和 %2，kovra 在 %3，红线在 %4：%5；速度 %6；%7",
            "beans at %1 and %2, kovra at %3, red line at %4: %5; speed %6; %7" },
        { "kovra 朝左边的豆子走", "kovra heads for the left bean" },
        { "已停止", "stopped" },
    };
    // A text without a translation, or one asked for under another context, comes back in the
    // source language and so shows up in the comparison.
    InstallTranslator([&](char const* context, char const* source) -> std::string {
        auto const found = english.find(source);
        return std::string_view(context) == "State" && found != english.end() ? found->second : source;
    });
    // GetParam works only in a TEST_P, so the case is written out here; Put ignores its name and
    // sentence.
    Put({ "", 41, 127, 10, 7, ModeIdle, "" });
    EXPECT_EQ(StateSentence(*m_world),
        "beans at 41 and 127, kovra at 10, red line at 84: kovra heads for the left bean; speed 7; stopped");
}
