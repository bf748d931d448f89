#include "web/UserTable.h"

#include "tests/world/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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

bool AllSevens(World const& world)
{
    return std::all_of(world.Table(), world.Table() + kPositions * kPositions, [](std::int32_t t) { return t == 7; });
}

TEST(UserTable, OnlyACompleteFileReplacesTheTableInUse)
{
    ScratchFolder folder;
    std::vector<std::string> const lines = test::MidpointLines();
    std::string const complete = test::JoinLines(lines, "\n");
    struct Case {
        char const* what;
        std::string bytes;
        int result;
    };
    Case const cases[] = {
        { "empty", "", 1 },
        { "a PNG's first bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 2 },
        { "cut in row 500", complete.substr(0, complete.find(lines[499])) + lines[499].substr(0, 10), 500 },
        { "without its last row", test::JoinLines({ lines.begin(), lines.end() - 1 }, "\n"), 899 },
        { "complete", complete, kTableReplaced },
        { "complete with CR LF", test::JoinLines(lines, "\r\n"), kTableReplaced },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("table.txt", c.bytes);
        auto world = WorldWithSevens();
        EXPECT_EQ(ReplaceStrategyTable(*world, "table.txt"), c.result);
        if (c.result == kTableReplaced) {
            EXPECT_TRUE(test::IsWellFormed(*world));
            EXPECT_EQ(world->m_threshold[100][700], MidpointThreshold(100, 700));
        } else {
            EXPECT_TRUE(AllSevens(*world)) << "the table in use stays";
        }
    }
}

TEST(UserTable, AFileThatCannotBeReadChangesNothing)
{
    ScratchFolder folder;
    auto world = WorldWithSevens();
    EXPECT_EQ(ReplaceStrategyTable(*world, "missing.txt"), kTableUnreadable);
    std::filesystem::create_directory(folder.Path() / "folder.txt");
    EXPECT_EQ(ReplaceStrategyTable(*world, "folder.txt"), kTableUnreadable);
    EXPECT_TRUE(AllSevens(*world));
}

}
}
