/*
 * Checks the two ways a strategy table gets into a world. Replacing the table in use is all or
 * nothing: a failed attempt must leave each cell as it was. Loading at the start must end with a
 * well formed table even when the bytes are cut short or absent. The tests begin from a world
 * filled with sevens, so a cell that was written, or wrongly kept, shows up.
 */
#include "web/UserTable.h"

#include "tests/world/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using test::ScratchFolder;

// A world with a table unlike both the midpoint rule and the files below: every cell 7.
std::unique_ptr<World> WorldWithSevens()
{
    auto world = std::make_unique<World>();
    std::fill_n(world->Table(), kPositions * kPositions, 7);
    return world;
}

// Scans the whole table, so a refused file that had overwritten even its first rows would be
// noticed.
bool AllSevens(World const& world)
{
    return std::all_of(world.Table(), world.Table() + kPositions * kPositions, [](std::int32_t t) { return t == 7; });
}

struct TableCase {
    char const* what;
    std::string bytes;
    // Either kTableReplaced or a number telling where reading stopped: a file cut inside row 500
    // gives 500, an empty one gives 1.
    int result;
};

// The length 16 is passed for the PNG bytes because they contain zeros, at the first of which a
// plain C string would end. Rows count from 1, so lines[499] is row 500, of which ten characters
// are kept.
std::vector<TableCase> TableCases()
{
    std::vector<std::string> const lines = test::MidpointLines();
    std::string const complete = test::JoinLines(lines, "\n");
    return {
        { "empty", "", 1 },
        { "a PNG's first bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 2 },
        { "cut in row 500", complete.substr(0, complete.find(lines[499])) + lines[499].substr(0, 10), 500 },
        { "without its last row", test::JoinLines({ lines.begin(), lines.end() - 1 }, "\n"), 899 },
        { "complete", complete, kTableReplaced },
        { "complete with CR LF", test::JoinLines(lines, "\r\n"), kTableReplaced },
    };
}

// The file's path and its bytes go through the same reader to the same result.
TEST(UserTable, OnlyACompleteFileReplacesTheTableInUse)
{
    ScratchFolder folder;
    for (TableCase const& c : TableCases()) {
        for (bool const asBytes : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (asBytes ? ", as bytes" : ", as a file"));
            folder.Write("table.txt", c.bytes);
            // A fresh world for each pass, or the sevens would be gone after the first successful
            // replacement.
            auto world = WorldWithSevens();
            EXPECT_EQ(asBytes ? ReplaceStrategyTable(*world, std::span<char const>(c.bytes)) : ReplaceStrategyTable(*world, "table.txt"),
                c.result);
            if (c.result == kTableReplaced) {
                EXPECT_TRUE(test::IsWellFormed(*world));
                EXPECT_EQ(world->m_threshold[100][700], MidpointThreshold(100, 700));
            } else {
                EXPECT_TRUE(AllSevens(*world)) << "the table in use stays";
            }
        }
    }
}

TEST(UserTable, BytesFarTooLargeAreRefusedUnread)
{
    auto world = WorldWithSevens();
    // One byte over the limit.
    std::string const huge(kMaxTableBytes + 1, '0');
    EXPECT_EQ(ReplaceStrategyTable(*world, std::span<char const>(huge)), kTableUnreadable);
    EXPECT_TRUE(AllSevens(*world));
}

// The bundled table at the start: what the world holds and what the user is told.
TEST(UserTable, TheBundledTableFromItsBytes)
{
    std::vector<std::string> const lines = test::MidpointLines();
    std::string const complete = test::JoinLines(lines, "\n");
    // Ends just before lines[299], leaving 299 whole rows, so the message has to name row 300.
    std::string const cut = complete.substr(0, complete.find(lines[299]));
    struct Case {
        char const* what;
        std::string const* bytes;
        bool message;
        char const* says;
    };
    Case const cases[] = {
        { "complete", &complete, false, "" },
        { "cut before row 300", &cut, true, "300" },
        { "none fetched", nullptr, true, "" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = WorldWithSevens();
        std::vector<std::string> said;
        std::span<char const> const bytes = c.bytes ? std::span<char const>(*c.bytes) : std::span<char const>();
        // A null pointer means no bytes were fetched, which differs from a span that is present
        // but empty.
        LoadStrategyTable(*world, c.bytes ? &bytes : nullptr,
            [&said](std::string_view text, std::string_view) { said.emplace_back(text); });
        EXPECT_TRUE(test::IsWellFormed(*world));
        EXPECT_EQ(world->m_threshold[100][700], MidpointThreshold(100, 700));
        ASSERT_EQ(said.size(), c.message ? 1u : 0u);
        if (c.message) {
            // An empty expected text is found in any message, so the case with nothing fetched
            // only requires that one was given.
            EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        }
    }
    auto world = WorldWithSevens();
    LoadStrategyTable(*world, nullptr, MessagePrompt {});
    EXPECT_TRUE(test::IsWellFormed(*world)) << "quietly, the midpoint rule";
}

TEST(UserTable, AFileThatCannotBeReadChangesNothing)
{
    ScratchFolder folder;
    auto world = WorldWithSevens();
    EXPECT_EQ(ReplaceStrategyTable(*world, "missing.txt"), kTableUnreadable);
    // This name exists but is a directory, unlike the missing one above.
    std::filesystem::create_directory(folder.Path() / "folder.txt");
    EXPECT_EQ(ReplaceStrategyTable(*world, "folder.txt"), kTableUnreadable);
    EXPECT_TRUE(AllSevens(*world));
}

}
}
