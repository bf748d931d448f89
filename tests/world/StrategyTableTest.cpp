/*
 * Checks how a World fills its threshold table from a text file, and what it does when the file is
 * missing, short or oddly formed. Line j of a regular file holds row j, and each character adds
 * its code minus '0' to the cell before it. The fixture writes files into a scratch current
 * folder, loads them and records the messages shown. Further down, ReadStrategyTable runs on
 * temporary streams with each decoder and is compared with a plain cell-by-cell decoding. The last
 * tests choose between a table in the current folder and an installed one.
 */
#include "TestSupport.h"
#include "world/BandDecoder.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <filesystem>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class LoadTableTest : public ::testing::Test {
protected:
    // May be called repeatedly in one test: the file is replaced, but the world keeps its table
    // and the log its entries, so messages add up.
    void Load(std::string const& bytes)
    {
        m_folder.Write(kSolutionFile, bytes);
        m_world->LoadStrategyTable(m_log.Box());
    }

    std::int32_t At(int a, int b) const { return m_world->m_threshold[a][b]; }

    // Compares both halves and the diagonal, not just the cells that the file spells out.
    bool EqualsMidpoint() const
    {
        for (int a = 0; a < kPositions; ++a)
            for (int b = 0; b < kPositions; ++b)
                if (At(a, b) != MidpointThreshold(a, b))
                    return false;
        return true;
    }

    // Members are destroyed in reverse order: the world goes first, then the log that the message
    // callback points to, and last the folder, which restores the previous current directory.
    ScratchFolder m_folder;
    MessageLog m_log;
    std::unique_ptr<World> m_world { MakeWorld() };
};

// Spelled out up to the row number, so the message is also checked against text that does not come
// from IncompleteFileMessage.
std::string const kIncompletePrefix = "“solution.txt”不完整，从第 ";

}

TEST_F(LoadTableTest, MissingFileShowsTheMessageOnceAndUsesTheMidpointRule)
{
    // The scratch folder starts out empty, so the default file name finds nothing.
    m_world->LoadStrategyTable(m_log.Box());
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].text, "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。");
    EXPECT_EQ(m_log.entries[0].caption, "Tarvik");
    EXPECT_EQ(At(0, 0), 0);
    // An odd sum rounds up: 0 and 1 give 1, not 0.
    EXPECT_EQ(At(0, 1), 1);
    EXPECT_EQ(At(3, 4), 4);
    EXPECT_EQ(At(0, 899), 450);
    EXPECT_EQ(At(899, 899), 899);
    EXPECT_TRUE(EqualsMidpoint());
}

TEST_F(LoadTableTest, AFolderNamedLikeTheFileCountsAsMissing)
{
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open does not prove that there is a file.
    std::filesystem::create_directory(m_folder.Path() / kSolutionFile);
    m_world->LoadStrategyTable(m_log.Box());
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].text, MissingFileMessage());
    EXPECT_TRUE(EqualsMidpoint());
}

TEST_F(LoadTableTest, MidpointFileGivesTheFallbackTableSilently)
{
    auto const lines = MidpointLines();
    // Worked by hand: row 1 is 1; row 2 is 1, 2, which is +0 and +1 from the 1 above; row 3 is 2,
    // 2, 3, which is +1, +0, +1.
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "01");
    EXPECT_EQ(lines[2], "101");
    Load(JoinLines(lines, "\n"));
    EXPECT_TRUE(m_log.entries.empty());
    EXPECT_TRUE(EqualsMidpoint());
}

TEST_F(LoadTableTest, OverwritesAnEarlierTableCompletely)
{
    // A value the midpoint rule cannot give, so a cell that the loader leaves out, even on the
    // diagonal, fails the comparison.
    for (auto& row : m_world->m_threshold)
        for (auto& cell : row)
            cell = -12345;
    Load(JoinLines(MidpointLines(), "\n"));
    EXPECT_TRUE(EqualsMidpoint());
}

TEST_F(LoadTableTest, LineEndsLfCrLfAndAMissingLastLineEndGiveTheSameTable)
{
    auto lines = MidpointLines();
    lines[0] = "2";      // rows differ from the midpoint, so a shifted read would show
    lines[897][5] = '7'; // line 898: 898 digits, with CR LF exactly one read of 899 characters
    for (std::string const lineEnd : { "\n", "\r\n" }) {
        std::string bytes = JoinLines(lines, lineEnd);
        Load(bytes);
        // The second Load writes into the same world, so the first result has to be copied before
        // it.
        auto reference = MakeWorld();
        std::memcpy(reference->m_threshold, m_world->m_threshold, sizeof m_world->m_threshold);

        bytes.resize(bytes.size() - lineEnd.size()); // line 899 without its line end
        Load(bytes);
        EXPECT_EQ(std::memcmp(reference->m_threshold, m_world->m_threshold, sizeof m_world->m_threshold), 0);
        EXPECT_TRUE(m_log.entries.empty()) << "line end " << (lineEnd.size() == 2 ? "CR LF" : "LF");
        EXPECT_EQ(At(1, 0), 2);
        EXPECT_EQ(At(898, 5) - At(898, 4), 7);
        // With CR LF, 898 digits and the CR fill one read and leave the line feed behind. Taken
        // for a line of its own, it would spoil row 899, which starts from the first cell of row
        // 898.
        EXPECT_EQ(At(899, 0), At(898, 0) + lines[898][0] - '0');
        EXPECT_TRUE(IsWellFormed(*m_world));
    }
}

TEST_F(LoadTableTest, SurplusCharactersAndTextAfterTheLastRowAreIgnored)
{
    // Row j uses the first j characters of its line. The surplus may be anything as long as the
    // line fits into one read; the last line may be longer still, since no row comes after it.
    auto plain = MidpointLines();
    auto padded = plain;
    padded[0] += std::string(897, '9'); // 898 characters and the line feed: still one read
    padded[500] += "xyz";
    padded[898] += "99999";              // beyond the 899 characters of the last read
    Load(JoinLines(padded, "\n") + "trailing rows\n123\n");
    EXPECT_TRUE(m_log.entries.empty());
    EXPECT_TRUE(EqualsMidpoint());
}

TEST_F(LoadTableTest, ALineLongerThanOneReadShiftsTheLaterRows)
{
    // Every line padded to 898 characters, so that a shifted row still finds enough of them.
    auto lines = MidpointLines();
    for (auto& line : lines)
        line.resize(std::max<std::size_t>(line.size(), 898), '0');
    lines[0] = "1" + std::string(948, '0'); // 949 characters: the second read takes the last 50
    Load(JoinLines(lines, "\n"));
    // Row 2 decodes the rest of line 1, row 3 decodes line 2 ("01"), and so on.
    EXPECT_EQ(At(2, 0), 1);
    EXPECT_EQ(At(2, 1), 1);
    // Row 3 reads "010" and starts from the 1 above it: 1 + 0, then + 1, then + 0.
    EXPECT_EQ(At(3, 0), 1);
    EXPECT_EQ(At(3, 1), 2);
    EXPECT_EQ(At(3, 2), 2);
    // Row 899 meets line 898, one character short.
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].text, IncompleteFileMessage(kSolutionFile, 899));
    EXPECT_TRUE(IsWellFormed(*m_world));
}

TEST_F(LoadTableTest, DecodesEveryByteAsASignedCodeMinusZero)
{
    // First cells build on each other down the rows: 17 in row 1, 17 - 16 = 1 in row 2, 1 - 35 =
    // -34 in row 3. Negative thresholds are stored as they come.
    auto lines = MidpointLines();
    lines[0] = "A";                                // +17
    lines[1] = std::string(" ") + '\xFF';          // -16, then -49
    // Joined from pieces because a string built from one literal would end at the NUL.
    lines[2] = std::string("\r") + '\0' + "5";     // a lone CR (-35) and a NUL (-48) are characters too
    Load(JoinLines(lines, "\n"));
    EXPECT_TRUE(m_log.entries.empty());
    EXPECT_EQ(At(1, 0), 17);
    EXPECT_EQ(At(2, 0), 1);
    EXPECT_EQ(At(2, 1), 1 - 49);
    EXPECT_EQ(At(3, 0), 1 - 35);
    EXPECT_EQ(At(3, 1), 1 - 35 - 48);
    EXPECT_EQ(At(3, 2), 1 - 35 - 48 + 5);
    EXPECT_EQ(At(0, 3), At(3, 0));
    EXPECT_EQ(At(1, 2), At(2, 1));
    EXPECT_TRUE(IsWellFormed(*m_world));
}

TEST_F(LoadTableTest, ShortFileKeepsItsRowsAndTellsWhereTheDataStops)
{
    // Row 1 is 0 + 1 = 1. Row 2 starts from that 1: 1 + 0 = 1, then 1 + 1 = 2. Row 3 starts from
    // row 2's first cell: 1 + 1 = 2, then 3, then 3 + 2 = 5.
    Load("1\n01\n112\n");
    // The corner decoded from the three lines, mirrored.
    int const corner[4][4] = { { 0, 1, 1, 2 }, { 1, 1, 2, 3 }, { 1, 2, 2, 5 }, { 2, 3, 5, 3 } };
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(At(a, b), corner[a][b]) << a << "," << b;
    // The lower half is enough here, as IsWellFormed checks the mirrored cells below.
    for (int a = 4; a < kPositions; ++a)
        for (int b = 0; b <= a; ++b)
            ASSERT_EQ(At(a, b), MidpointThreshold(a, b)) << a << "," << b;
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].text, "“solution.txt”不完整，从第 4 行起缺少数据。\n\n这些行将使用默认的吃豆策略。");
    EXPECT_EQ(m_log.entries[0].caption, "Tarvik");
    EXPECT_TRUE(IsWellFormed(*m_world));
}

TEST_F(LoadTableTest, IncompleteFileNamedAsGiven)
{
    m_folder.Write("my table.txt", "1\n01\n");
    m_world->LoadStrategyTable(m_log.Box(), "my table.txt");
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].text, "“my table.txt”不完整，从第 3 行起缺少数据。\n\n这些行将使用默认的吃豆策略。");
}

// Rows count from 1 here because row 0 has no line in the file: its one cell of the lower half is
// the diagonal.
struct IncompleteCase {
    char const* name;
    std::string bytes;
    int firstIncompleteRow;
};

// LoadTableTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class IncompleteFileTest : public LoadTableTest, public ::testing::WithParamInterface<IncompleteCase> { };

TEST_P(IncompleteFileTest, FallsBackFromTheFirstIncompleteRow)
{
    Load(GetParam().bytes);
    int const row = GetParam().firstIncompleteRow;
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].text, IncompleteFileMessage(kSolutionFile, row));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(m_log.entries[0].text.rfind(kIncompletePrefix, 0), 0u);
    for (int b = 0; b <= row; ++b)
        EXPECT_EQ(At(row, b), MidpointThreshold(row, b));
    EXPECT_TRUE(IsWellFormed(*m_world));
}

namespace {

// Lines are numbered from 1, as in the messages, while the vector counts from 0.
std::string MidpointWithLine(int lineNumber, std::string const& replacement)
{
    auto lines = MidpointLines();
    lines[static_cast<std::size_t>(lineNumber - 1)] = replacement;
    return JoinLines(lines, "\n");
}

std::string MidpointUpTo(int lastLine, std::string const& lineEnd = "\n")
{
    auto lines = MidpointLines();
    lines.resize(static_cast<std::size_t>(lastLine));
    return JoinLines(lines, lineEnd);
}

}

// A row is incomplete when its line has fewer characters than the row needs: "ShortLine" offers 4
// where row 300 needs 300, and "LastLineCutShort" 898 where row 899 needs 899.
INSTANTIATE_TEST_SUITE_P(Reader, IncompleteFileTest,
    ::testing::Values(
        IncompleteCase { "Empty", "", 1 },
        IncompleteCase { "BlankFirstLine", "\n", 1 },
        IncompleteCase { "EndsAfterLine500", MidpointUpTo(500), 501 },
        IncompleteCase { "EndsAfterLine898CrLf", MidpointUpTo(898, "\r\n"), 899 },
        IncompleteCase { "ShortLine", MidpointWithLine(300, "0101"), 300 },
        IncompleteCase { "LastLineCutShort", MidpointUpTo(898) + std::string(898, '0'), 899 },
        // Without line feeds every read takes 899 characters: 405,449 bytes are 451 full reads.
        IncompleteCase { "CrOnlyLineEnds", JoinLines(MidpointLines(), "\r"), 452 }),
    [](auto const& testCase) { return testCase.param.name; });

TEST(ReadStrategyTable, HandlesOtherTableSizes)
{
    std::int32_t table[4 * 4];
    std::FILE* file = tmpfile();
    std::fputs("1\n01\n112\n", file);
    // A stream has to be repositioned between writing and reading; without this the reader would
    // start at the end of the data.
    std::rewind(file);
    // The result is the first incomplete row, or 0 for a complete table. The two cannot be
    // confused, since row 0 needs no line.
    EXPECT_EQ(ReadStrategyTable(file, table, 4), 0);
    std::fclose(file);
    std::int32_t const expected[16] = { 0, 1, 1, 2, 1, 1, 2, 3, 1, 2, 2, 5, 2, 3, 5, 3 };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(table[i], expected[i]) << i;
}

namespace {

// The file's rule cell by cell, for lines that hold their row's characters (any byte but a line
// feed): the reference the reader's decoding of whole rows at a time is checked against.
std::vector<std::int32_t> DecodeCellByCell(std::vector<std::string> const& lines, int positions)
{
    // The vector starts as zeros, which gives cell (0, 0) the 0 that row 1 builds on.
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::size_t>(r) * static_cast<std::size_t>(positions) + static_cast<std::size_t>(c)]; };
    for (int j = 1; j < positions; ++j) {
        cell(j, j) = j;
        for (int k = 0; k < j; ++k) {
            // The first cell of a row continues from the first cell of the row above, the others
            // from their left neighbour.
            std::int32_t const before = k == 0 ? cell(j - 1, 0) : cell(j, k - 1);
            // The cast makes byte 0xFF count as -1, hence -49, even where plain char is unsigned;
            // there it would otherwise add 207.
            cell(j, k) = cell(k, j) = before + static_cast<signed char>(lines[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k)]) - '0';
        }
    }
    return table;
}

std::vector<std::int32_t> ReadBytes(std::string const& bytes, int positions, int& incompleteRow, BandDecoder const& decoder)
{
    // Filled with a marker, so that a cell the reader never writes differs from the expected table
    // instead of passing as a zero.
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions), -777);
    std::FILE* file = tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    incompleteRow = ReadStrategyTable(file, table.data(), positions, decoder);
    std::fclose(file);
    return table;
}

// Each way of decoding that this machine has, the default one first.
class DecoderTest : public ::testing::TestWithParam<BandDecoder> { };

}

// Both calls must give iterators into the same range, so BandDecoders must not build a new
// container each time. The decoder names end up in the test names and need to be unique.
INSTANTIATE_TEST_SUITE_P(Reader, DecoderTest, ::testing::ValuesIn(BandDecoders().begin(), BandDecoders().end()),
    [](auto const& decoder) { return std::string(decoder.param.name); });

// Sizes around the reader's groups of rows and columns, every byte value but the line feed.
TEST_P(DecoderTest, DecodesAnyBytesAsTheRuleDoesCellByCell)
{
    std::mt19937 random(11);
    for (int positions : { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 24, 25, 26, 33, 64, 133, kPositions }) {
        SCOPED_TRACE(positions);
        std::vector<std::string> lines;
        for (int j = 1; j < positions; ++j) {
            std::string line;
            for (int k = 0; k < j; ++k) {
                // Starting with a line feed makes the loop draw at least once. A line feed would
                // end the line early; a carriage return is drawn again too.
                char c = '\n';
                while (c == '\n' || c == '\r')
                    c = static_cast<char>(random() & 0xFF);
                line += c;
            }
            lines.push_back(line);
        }
        int incompleteRow = -1;
        EXPECT_EQ(ReadBytes(JoinLines(lines, "\n"), positions, incompleteRow, GetParam()), DecodeCellByCell(lines, positions));
        EXPECT_EQ(incompleteRow, 0);
    }
}

// A file that stops at each row of a small table in turn: the rows before it are decoded, the
// rest take the midpoint rule, wherever the stop falls among the rows read together.
TEST_P(DecoderTest, StopsAtEachRowInTurn)
{
    constexpr int kSmall = 20;
    std::vector<std::string> lines;
    // Each row repeats the last digit of its number: "1", "22", "333" and so on. Neighbouring rows
    // differ, so a row decoded from the wrong line gives other values.
    for (int j = 1; j < kSmall; ++j)
        lines.push_back(std::string(static_cast<std::size_t>(j), static_cast<char>('0' + j % 10)));
    std::vector<std::int32_t> const complete = DecodeCellByCell(lines, kSmall);
    for (int stop = 1; stop < kSmall; ++stop) {
        SCOPED_TRACE(stop);
        // Row stop is the first without data: stop 1 keeps no lines at all, stop 19 lacks just the
        // last row.
        std::vector<std::string> kept(lines.begin(), lines.begin() + (stop - 1));
        int incompleteRow = -1;
        std::vector<std::int32_t> const table = ReadBytes(JoinLines(kept, "\n") + (kept.empty() ? "" : "\n"), kSmall, incompleteRow, GetParam());
        EXPECT_EQ(incompleteRow, stop);
        for (int a = 0; a < kSmall; ++a) {
            for (int b = 0; b < kSmall; ++b) {
                std::size_t const index = static_cast<std::size_t>(a * kSmall + b);
                // A cell and its mirror belong to the row of the larger index. With stop at 5,
                // cell (2, 4) comes from row 4 and is decoded, while (2, 7) belongs to row 7 and
                // takes the midpoint.
                std::int32_t const expected = std::max(a, b) < stop ? complete[index] : MidpointThreshold(a, b);
                EXPECT_EQ(table[index], expected) << a << ", " << b;
            }
        }
    }
}

namespace {

// The table installed with the program stands in for a missing solution.txt, without a word.
struct InstalledCase {
    char const* name;
    char const* here;      // solution.txt in the current folder: "midpoint", "ones", "folder" or ""
    char const* installed; // the installed table, the same way
    char const* table;     // which table is read: "midpoint" or "ones"
    char const* message;   // "", "missing" or "incomplete"
};

class InstalledTableTest : public LoadTableTest, public ::testing::WithParamInterface<InstalledCase> {
protected:
    // A table whose every cell is one more than its left neighbour (t[j][k] = j + k): unlike the
    // midpoint rule.
    static std::string OnesFile()
    {
        std::string bytes;
        for (int j = 1; j < kPositions; ++j)
            bytes += std::string(static_cast<std::size_t>(j), '1') + "\n";
        return bytes;
    }

    // A kind not named here, such as "", creates nothing and leaves the path missing. "incomplete"
    // holds rows 1 and 2, so row 3 is the first to fall back.
    void Put(std::filesystem::path const& path, std::string const& kind)
    {
        if (kind == "folder")
            std::filesystem::create_directories(path);
        else if (kind == "midpoint")
            std::ofstream(path, std::ios::binary) << JoinLines(MidpointLines(), "\n");
        else if (kind == "ones")
            std::ofstream(path, std::ios::binary) << OnesFile();
        else if (kind == "incomplete")
            std::ofstream(path, std::ios::binary) << "1\n01\n";
    }
};

}

TEST_P(InstalledTableTest, TheCurrentFolderWinsThenTheInstalledTable)
{
    auto const& c = GetParam();
    std::filesystem::path const installed = m_folder.Path() / "share" / "tarvik" / kSolutionFile;
    // Only the parent folders are made, which leaves it to Put whether the path itself is a file,
    // a folder or nothing.
    std::filesystem::create_directories(installed.parent_path());
    Put(m_folder.Path() / kSolutionFile, c.here);
    Put(installed, c.installed);
    std::string const installedPath = installed.string();
    m_world->LoadStrategyTable(m_log.Box(), kSolutionFile, installedPath.c_str());

    // Two cells tell the tables apart: j + k gives 899 and 400, the midpoint rule 450 and 200. The
    // incomplete table counts as "midpoint", since both cells lie in rows after its data stops.
    EXPECT_EQ(At(0, 899), std::string(c.table) == "ones" ? 899 : 450);
    EXPECT_EQ(At(300, 100), std::string(c.table) == "ones" ? 400 : 200);
    EXPECT_TRUE(IsWellFormed(*m_world));
    std::string const message = c.message;
    if (message.empty()) {
        EXPECT_TRUE(m_log.entries.empty());
    } else {
        ASSERT_EQ(m_log.entries.size(), 1u);
        // For an incomplete installed table the message has to give the full path that was passed
        // in, not just the file name.
        EXPECT_EQ(m_log.entries[0].text,
            message == "missing" ? MissingFileMessage() : IncompleteFileMessage(installed.string(), 3));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, InstalledTableTest,
    ::testing::Values(InstalledCase { "OnlyInstalled", "", "ones", "ones", "" },
        InstalledCase { "CurrentFolderWins", "midpoint", "ones", "midpoint", "" },
        InstalledCase { "CurrentFolderWinsOverNothing", "ones", "", "ones", "" },
        InstalledCase { "Neither", "", "", "midpoint", "missing" },
        InstalledCase { "AFolderHereIsNoTable", "folder", "ones", "ones", "" },
        InstalledCase { "AnInstalledFolderIsNoTable", "", "folder", "midpoint", "missing" },
        InstalledCase { "AnIncompleteInstalledTableIsNamed", "", "incomplete", "midpoint", "incomplete" }),
    [](auto const& testCase) { return testCase.param.name; });
