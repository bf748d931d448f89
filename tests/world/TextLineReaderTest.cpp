#include "world/TextLineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using tarvik::TextLineReader;

namespace {

// Every read of `bytes` with the given limit, as the strings delivered.
std::vector<std::string> ReadAll(std::string const& bytes, int limit)
{
    std::FILE* file = tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    TextLineReader reader(file);
    std::vector<std::string> reads;
    for (;;) {
        TextLineReader::Line const line = reader.NextLine(limit);
        if (line.Delivered() == 0)
            break;
        reads.emplace_back(std::string(line.text, static_cast<std::size_t>(line.length)) + (line.lineFeed ? "\n" : ""));
    }
    std::fclose(file);
    return reads;
}

using Reads = std::vector<std::string>;

}

TEST(TextLineReader, DropsOnlyTheCarriageReturnBeforeALineFeed)
{
    EXPECT_EQ(ReadAll("ab\r\ncd\n", 10), (Reads { "ab\n", "cd\n" }));
    EXPECT_EQ(ReadAll("a\rb\r\r\n\r", 10), (Reads { "a\rb\r\n", "\r" }));
    EXPECT_EQ(ReadAll("\r\n\r\n", 10), (Reads { "\n", "\n" }));
}

TEST(TextLineReader, StopsAtTheLimitAndGoesOnInTheNextRead)
{
    EXPECT_EQ(ReadAll("abcdefg\n", 4), (Reads { "abc", "def", "g\n" }));
    // CR LF is one character: it fits the last slot.
    EXPECT_EQ(ReadAll("abc\r\nd", 5), (Reads { "abc\n", "d" }));
    EXPECT_EQ(ReadAll("abcd\r\ne", 5), (Reads { "abcd", "\n", "e" }));
    EXPECT_EQ(ReadAll("abc\rd", 5), (Reads { "abc\r", "d" }));
}

TEST(TextLineReader, CountsNulBytes)
{
    std::string const withNul("a\0b\n", 4);
    auto const reads = ReadAll(withNul, 10);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], withNul);
}

TEST(TextLineReader, PairsACarriageReturnAcrossItsBufferRefills)
{
    // A CR LF pair across the end of the reader's first 64 KiB, in the middle of a line and at a limit;
    // lines longer than the buffer come whole.
    for (std::size_t const crAt : { std::size_t { 65535 }, std::size_t { 65534 } }) {
        std::string bytes(crAt, 'x');
        bytes += "\r\nend\n";
        auto const reads = ReadAll(bytes, 1 << 20);
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(reads[0].size(), crAt + 1);
        EXPECT_EQ(reads[0].back(), '\n');
        EXPECT_EQ(reads[1], "end\n");
    }
    std::string bytes(65535, 'x');
    bytes += "\r\n";
    auto const reads = ReadAll(bytes, 65537);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].size(), 65536u);
}

TEST(TextLineReader, ALimitOfOneDeliversNothing)
{
    std::FILE* file = tmpfile();
    std::fputs("abc\n", file);
    std::rewind(file);
    TextLineReader reader(file);
    EXPECT_EQ(reader.NextLine(1).Delivered(), 0);
    TextLineReader::Line const line = reader.NextLine(10);
    EXPECT_EQ(std::string(line.text, static_cast<std::size_t>(line.length)), "abc");
    std::fclose(file);
}

// Groups of lines read after one Hold are checked only once the whole group is read: a refill in
// between would have moved the earlier ones. The groups cross the buffer's refills at every offset.
TEST(TextLineReader, LinesWithinAHoldStayInPlaceTogether)
{
    constexpr int kLimit = 200;
    constexpr int kGroup = 8;
    std::vector<std::string> lines;
    std::string bytes;
    for (int n = 0; bytes.size() < 300'000; ++n) {
        lines.push_back(std::string(static_cast<std::size_t>(n * 37 % (kLimit - 1)), static_cast<char>('a' + n % 26)));
        bytes += lines.back() + (n % 3 == 0 ? "\r\n" : "\n");
    }
    std::FILE* file = tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    TextLineReader reader(file);
    for (std::size_t first = 0; first < lines.size(); first += kGroup) {
        reader.Hold(kGroup * kLimit);
        std::vector<TextLineReader::Line> group;
        for (std::size_t n = first; n < std::min(lines.size(), first + kGroup); ++n)
            group.push_back(reader.NextLine(kLimit));
        for (std::size_t i = 0; i < group.size(); ++i) {
            ASSERT_TRUE(group[i].lineFeed) << first + i;
            ASSERT_EQ(std::string(group[i].text, static_cast<std::size_t>(group[i].length)), lines[first + i]) << first + i;
        }
    }
    EXPECT_EQ(reader.NextLine(kLimit).Delivered(), 0);
    std::fclose(file);
}
