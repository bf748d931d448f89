/*
 * Checks that a threshold table survives being written as text and read back. A table, solved or
 * filled by the midpoint rule and then altered, goes through EncodeStrategyTable, a temporary file
 * and ReadStrategyTable. SameStrategy compares the two ends, since a threshold may come back
 * changed as long as the walkers still make the same choices. The encoder's statuses are checked
 * too, down to a table that has no text form.
 */
#include "solver/BeanChain.h"
#include "solver/Iterate.h"
#include "solver/SolutionEncoding.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace tarvik {
namespace {

// unique_ptr calls this only for a non-null stream; closing a tmpfile stream also deletes the
// file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Decodes text with the world's reader; returns the first incomplete row through `incomplete`.
std::vector<std::int32_t> Decode(std::string const& text, int positions, int& incomplete)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), file.get());
    // The stream was last written to, so it must be repositioned before it can be read, here to
    // the first byte.
    std::rewind(file.get());
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    incomplete = ReadStrategyTable(file.get(), table.data(), positions);
    return table;
}

void Set(std::vector<std::int32_t>& table, int positions, int a, int b, std::int32_t value)
{
    table[CellIndex(positions, a, b)] = table[CellIndex(positions, b, a)] = value;
}

TEST(EncodingTest, SolvedTablesRoundTripAsPlainDigits)
{
    for (int positions : { 2, 3, 31, 300 }) {
        SCOPED_TRACE(positions);
        IterationOptions options;
        options.positions = positions;
        Solution const solution = SolveStrategy(options);
        EncodedTable const encoded = EncodeStrategyTable(solution.table.data(), positions);
        ASSERT_EQ(encoded.status, EncodedTable::PlainDigits);
        EXPECT_EQ(encoded.text.find_first_not_of("0123456789\n"), std::string::npos);
        // N-1 lines, line j holding j characters.
        EXPECT_EQ(encoded.text.size(), static_cast<std::size_t>(positions - 1) * static_cast<std::size_t>(positions) / 2 + static_cast<std::size_t>(positions - 1));
        int incomplete = -1;
        std::vector<std::int32_t> const decoded = Decode(encoded.text, positions, incomplete);
        EXPECT_EQ(incomplete, 0);
        EXPECT_TRUE(SameStrategy(decoded.data(), solution.table.data(), positions));
    }
}

TEST(EncodingTest, MidpointRuleEncodesAsItsOwnFile)
{
    int constexpr kFour = 4;
    std::vector<std::int32_t> table(kFour * kFour);
    FillMidpoint(table.data(), kFour);
    EncodedTable const encoded = EncodeStrategyTable(table.data(), kFour);
    EXPECT_EQ(encoded.status, EncodedTable::PlainDigits);
    EXPECT_EQ(encoded.text, "1\n01\n101\n");
}

// A threshold that must fall along a row needs a character below '0'; one that falls further
// than ' ' can carry cannot be written at all.
TEST(EncodingTest, FallingThresholdsNeedOtherCharactersOrFail)
{
    int constexpr kSix = 6;
    std::vector<std::int32_t> table(kSix * kSix);
    FillMidpoint(table.data(), kSix);
    // Beans 0 and 4 with exactly 3, beans 1 and 4 with all walkers right of 2 going left: at most 2.
    Set(table, kSix, 0, 4, 3);
    // Row 4 now falls from exactly 3 at bean 0 to at most 2 at bean 1, a step of -1 or lower.
    Set(table, kSix, 1, 4, 2);
    EncodedTable const encoded = EncodeStrategyTable(table.data(), kSix);
    ASSERT_EQ(encoded.status, EncodedTable::PrintableCharacters);
    EXPECT_NE(encoded.text.find_first_not_of("0123456789\n"), std::string::npos);
    int incomplete = -1;
    std::vector<std::int32_t> const decoded = Decode(encoded.text, kSix, incomplete);
    EXPECT_EQ(incomplete, 0);
    EXPECT_TRUE(SameStrategy(decoded.data(), table.data(), kSix));

    int constexpr kForty = 41;
    std::vector<std::int32_t> steep(kForty * kForty);
    FillMidpoint(steep.data(), kForty);
    Set(steep, kForty, 0, 40, 30);
    // The fall is at least 30 - 2 = 28, while ' ' lies only 16 below '0' in ASCII, so row 40 has
    // no encoding.
    Set(steep, kForty, 1, 40, 2);
    EncodedTable const impossible = EncodeStrategyTable(steep.data(), kForty);
    EXPECT_EQ(impossible.status, EncodedTable::NotRepresentable);
    EXPECT_EQ(impossible.failedRow, 40);
}

// Any threshold in a pair's class is fine: values far off the line come back clamped but the same strategy.
TEST(EncodingTest, ThresholdsOffTheLineComeBackAsTheSameStrategy)
{
    int constexpr kTen = 10;
    std::vector<std::int32_t> table(kTen * kTen);
    FillMidpoint(table.data(), kTen);
    Set(table, kTen, 2, 9, -1000);
    Set(table, kTen, 3, 9, 5000);
    // No walker stands between beans 0 and 1, so 77 plays like any other threshold.
    Set(table, kTen, 0, 1, 77);
    EncodedTable const encoded = EncodeStrategyTable(table.data(), kTen);
    // Beans 1 and 9 have their midpoint at 5, and bean 2 then needs at most 3, so row 9 has to
    // fall and plain digits cannot be demanded.
    ASSERT_NE(encoded.status, EncodedTable::NotRepresentable);
    int incomplete = -1;
    std::vector<std::int32_t> const decoded = Decode(encoded.text, kTen, incomplete);
    EXPECT_TRUE(SameStrategy(decoded.data(), table.data(), kTen));
    // For beans 2 and 9, any threshold up to 3 sends walkers 3 to 8 right; for 3 and 9, any from 9
    // up sends walkers 4 to 8 left.
    EXPECT_EQ(decoded[CellIndex(kTen, 2, 9)] <= 3, true);
    EXPECT_EQ(decoded[CellIndex(kTen, 3, 9)] >= 9, true);
}

}
}
