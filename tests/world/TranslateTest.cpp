#include "TestSupport.h"
#include "world/StrategyTable.h"
#include "world/Translate.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Installs a translator for one test and restores the texts as written afterwards.
class TranslateTest : public ::testing::Test {
protected:
    ~TranslateTest() override { InstallTranslator({}); }

    // A tiny catalogue: the world's two messages in English, the file name moved to the end.
    static void InstallEnglish()
    {
        InstallTranslator([](char const* context, char const* source) -> std::string {
            std::string const text(source);
            if (std::string_view(context) != "World")
                return text;
            if (text.starts_with("找不到"))
                return "No solution.txt";
            if (text.starts_with("“%1”不完整"))
                return "Missing from line %2 on: %1";
            return text;
        });
    }
};

}

TEST_F(TranslateTest, WithoutATranslatorTheTextsStayAsWritten)
{
    EXPECT_EQ(Translate(TARVIK_TEXT("Tests", "原文")), "原文");
    EXPECT_EQ(MissingFileMessage(), "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。");
    EXPECT_EQ(IncompleteFileMessage("a.txt", 12), "“a.txt”不完整，从第 12 行起缺少数据。\n\n这些行将使用默认的吃豆策略。");
}

TEST_F(TranslateTest, TheInstalledTranslatorGetsContextAndSourceAndNumbersFollowTheTranslation)
{
    InstallEnglish();
    EXPECT_EQ(MissingFileMessage(), "No solution.txt");
    EXPECT_EQ(IncompleteFileMessage("my table.txt", 3), "Missing from line 3 on: my table.txt");
    EXPECT_EQ(Translate(TARVIK_TEXT("Other", "原文")), "原文");

    // The world's own message box gets the translation too.
    ScratchFolder folder;
    MessageLog log;
    auto world = MakeWorld();
    world->LoadStrategyTable(log.Box());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "No solution.txt");
    EXPECT_EQ(log.entries[0].caption, "Tarvik");

    InstallTranslator({});
    EXPECT_EQ(IncompleteFileMessage("a.txt", 4), "“a.txt”不完整，从第 4 行起缺少数据。\n\n这些行将使用默认的吃豆策略。");
}

TEST_F(TranslateTest, PlaceholdersAreFilledInOnePass)
{
    struct Case {
        std::string_view pattern;
        std::vector<std::string_view> arguments;
        std::string_view filled;
    };
    Case const cases[] = {
        { "%1 and %2", { "a", "b" }, "a and b" },
        { "%2 before %1", { "a", "b" }, "b before a" },
        { "%1%1", { "x" }, "xx" },
        // A name that looks like a placeholder is shown as it is.
        { "“%1” at %2", { "50%2.txt", "7" }, "“50%2.txt” at 7" },
        { "%1", { "%1" }, "%1" },
        // Without its argument a placeholder stays; a lone percent sign is text.
        { "%1 %3", { "a" }, "a %3" },
        { "100% %", { "a" }, "100% %" },
        { "ends with %", {}, "ends with %" },
        { "%0 %10", { "a" }, "%0 a0" },
    };
    for (auto const& [pattern, arguments, filled] : cases) {
        std::string result;
        switch (arguments.size()) {
        case 0: result = FillPlaceholders(pattern, {}); break;
        case 1: result = FillPlaceholders(pattern, { arguments[0] }); break;
        default: result = FillPlaceholders(pattern, { arguments[0], arguments[1] }); break;
        }
        EXPECT_EQ(result, filled) << pattern;
    }
}
