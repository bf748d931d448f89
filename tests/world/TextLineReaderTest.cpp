#include "world/TextLineReader.h"

#include <gtest/gtest.h>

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
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1, 'x');
    std::vector<std::string> reads;
    for (;;) {
        int const count = reader.ReadLine(buffer.data(), limit);
        EXPECT_EQ(buffer[static_cast<std::size_t>(count)], '\0');
        if (count == 0)
            break;
        reads.emplace_back(buffer.data(), static_cast<std::size_t>(count));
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

TEST(TextLineReader, PairsACarriageReturnAcrossItsInternalChunks)
{
    // Put a CR LF pair across the reader's 64 KiB chunk boundary, in the middle of a line and at a limit.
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
    char buffer[1] = { 'x' };
    EXPECT_EQ(reader.ReadLine(buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    std::fclose(file);
}
