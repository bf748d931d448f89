#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Whether `text` holds a CJK ideograph (UTF-8: E4 B8 80 to E9 BE BF).
bool HasChinese(std::string const& text)
{
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        auto const lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xE4 && lead <= 0xE9)
            return true;
    }
    return false;
}

// The fixtures, in a folder of their own; the messages name them as given, relative.
std::string Fixtures()
{
    std::string const folder = ScratchPath("tables");
    fs::create_directories(folder);
    WriteFile(folder + "/empty.txt", "");
    WriteFile(folder + "/short.txt", "1\n31\n");
    WriteFile(folder + "/nul.txt", std::string(810'000, '\0'));
    WriteFile(folder + "/picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    std::string digits;
    for (int j = 1; j < 900; ++j)
        digits += std::string(static_cast<std::size_t>(j), '9') + "\n";
    WriteFile(folder + "/digits.txt", digits);
    WriteFile(folder + "/tab.txt", "1\n01\n1\t2\n");
    WriteFile(folder + "/prose.txt", "This is a letter, not a table.\nIt says nothing of beans.\nKind regards\n");
    return folder;
}

struct TableCase {
    char const* lang;
    char const* command;
    char const* file;
    int status;
    // "zh", "en", or "" for no message at all.
    char const* language;
};

// FILE is replaced by the fixture's path; an incomplete table is a failure unless asked for, one
// that is no table (a control character, a byte outside ASCII) always; the message is in the user's language
// (the texts as written in a Chinese locale, English in every other) and names the file.
TableCase const kTableCases[] = {
    { "en_US.UTF-8", "evaluate FILE", "empty.txt", 1, "en" },
    { "de_DE.UTF-8", "evaluate FILE", "empty.txt", 1, "en" },
    { "fr_FR.UTF-8", "export FILE", "short.txt", 1, "en" },
    { "C", "simulate FILE", "short.txt", 1, "en" },
    { "C.UTF-8", "plot FILE -o -", "empty.txt", 1, "en" },
    { "zh_CN.UTF-8", "evaluate FILE", "empty.txt", 1, "zh" },
    { "zh_TW.UTF-8", "render --solution FILE -o -", "short.txt", 1, "zh" },
    { "en_US.UTF-8", "evaluate FILE", "nul.txt", 1, "en" },
    { "zh_CN.UTF-8", "export FILE", "nul.txt", 1, "zh" },
    { "en_US.UTF-8", "evaluate FILE --allow-incomplete", "nul.txt", 1, "en" },
    { "en_US.UTF-8", "evaluate /dev/zero", "/dev/zero", 1, "en" },
    { "en_US.UTF-8", "simulate FILE", "prose.txt", 1, "en" },
    { "en_US.UTF-8", "export FILE --positions 5 --allow-incomplete", "short.txt", 0, "en" },
    { "zh_CN.UTF-8", "export FILE --positions 5 --allow-incomplete", "short.txt", 0, "zh" },
    { "de_DE.UTF-8", "evaluate FILE --allow-incomplete --positions 5", "empty.txt", 0, "en" },
    { "en_US.UTF-8", "export FILE", "solution.txt", 0, "" },
    // Any digits make a table, however far from the line their thresholds go.
    { "en_US.UTF-8", "export FILE", "digits.txt", 0, "" },
};

TEST(ToolTablesTest, IncompleteAndImplausibleTablesAreNamedInTheUsersLanguage)
{
    std::string const folder = Fixtures();
    fs::copy_file(TARVIK_SOLUTION_FILE, folder + "/solution.txt", fs::copy_options::overwrite_existing);
    for (TableCase const& c : kTableCases) {
        std::string const file = c.file[0] == '/' ? c.file : folder + "/" + c.file;
        std::string arguments = c.command;
        if (std::size_t const at = arguments.find("FILE"); at != std::string::npos)
            arguments.replace(at, 4, file);
        SCOPED_TRACE(std::string(c.lang) + ": " + arguments);
        ToolRun const run = RunToolInLanguage(c.lang, arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (std::string(c.language).empty()) {
            EXPECT_EQ(run.err, "");
            continue;
        }
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tarvik-strategy: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("“" + file + "”"), std::string::npos) << run.err;
        EXPECT_EQ(HasChinese(run.err), std::string(c.language) == "zh") << run.err;
    }
}

// What the failure says: where the table ends, or where it leaves the line.
TEST(ToolTablesTest, TheMessageSaysWhatIsWrong)
{
    std::string const folder = Fixtures();
    struct Case {
        std::string arguments;
        std::string message;
    };
    for (Case const& c : {
             Case { "evaluate " + folder + "/short.txt", "is incomplete: data is missing from line 3 on (with --allow-incomplete" },
             Case { "evaluate " + folder + "/nul.txt", "is not a strategy table: character 1 of line 1 is a control character or a byte outside ASCII" },
             Case { "export /dev/zero --positions 7", "is not a strategy table: character 1 of line 1 is a control" },
             Case { "evaluate " + folder + "/picture.png", "is not a strategy table: character 1 of line 1 is a control" },
             Case { "export " + folder + "/tab.txt --positions 4", "is not a strategy table: character 2 of line 3 is a control" },
             // Letters are printable: this letter is only too short to be a table.
             Case { "export " + folder + "/prose.txt --positions 100", "is incomplete: data is missing from line 4 on" },
         }) {
        SCOPED_TRACE(c.arguments);
        ToolRun const run = RunToolInLanguage("en_US.UTF-8", c.arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// "-" as FILE is standard input, as "-o -" is standard output, for every command that reads a
// table; messages call it standard input.
TEST(ToolTablesTest, StandardInputAsFile)
{
    std::string const table = TARVIK_SOLUTION_FILE;
    for (std::string const command : { "evaluate {} --json", "export {}", "simulate {} --beans 20000 --json", "plot {} --size 480x260 -o -",
             "render --solution {} --size 300x80 -o -" }) {
        SCOPED_TRACE(command);
        auto const with = [&](std::string const& file) {
            std::string text = command;
            return text.replace(text.find("{}"), 2, file);
        };
        ToolRun const fromFile = RunTool(with(table));
        ASSERT_EQ(fromFile.status, 0) << fromFile.err;
        ToolRun const fromInput = RunTool(with("-") + " <" + table);
        EXPECT_EQ(fromInput.status, 0) << fromInput.err;
        EXPECT_EQ(fromInput.err, "");
        // The plot's title names the file; the rest is the same.
        if (command.starts_with("plot")) {
            EXPECT_EQ(fromInput.out.substr(0, 8), fromFile.out.substr(0, 8));
        } else {
            EXPECT_TRUE(fromInput.out == fromFile.out) << "standard input gave other output than the file";
        }
    }
    ToolRun const empty = RunToolInLanguage("en_US.UTF-8", "evaluate - </dev/null");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("“standard input” is incomplete"), std::string::npos) << empty.err;
}

}
}
