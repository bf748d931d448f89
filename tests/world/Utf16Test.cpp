#include "world/Utf16.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

using namespace std::string_literals;

constexpr char16_t kReplacement = u'\uFFFD';

struct Pair {
    char const* name;
    std::string utf8;
    std::u16string utf16;
};

// Well-formed texts: each way gives the other back exactly.
Pair const kWellFormed[] = {
    { "empty", "", u"" },
    { "ASCII", "kovra 100", u"kovra 100" },
    { "two bytes", "Go\xC3\xA9", u"Go\u00E9" },
    { "three bytes", "\xE8\xB1\x86\xE5\xAD\x90", u"\u8C46\u5B50" },
    { "four bytes", "\xF0\x9F\x98\x80!", u"\U0001F600!" },
    { "the last of each length", "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u007F\u07FF\uFFFF\U0010FFFF" },
    { "the first of each length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", u"\u0080\u0800\U00010000" },
    { "a zero inside", "a\0b"s, u"a\0b"s },
};

class WellFormed : public testing::TestWithParam<Pair> { };

TEST_P(WellFormed, ConvertsBothWays)
{
    Pair const& pair = GetParam();
    EXPECT_EQ(Utf16Of(pair.utf8), pair.utf16);
    EXPECT_EQ(Utf8Of(pair.utf16), pair.utf8);
}

INSTANTIATE_TEST_SUITE_P(Utf16, WellFormed, testing::ValuesIn(kWellFormed),
    [](testing::TestParamInfo<Pair> const& test) {
        std::string name;
        for (char const c : std::string_view(test.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Malformed UTF-8: one U+FFFD for each piece that breaks off, and the byte that broke it starts
// afresh.
struct Malformed {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, MalformedBytesBecomeReplacementCharacters)
{
    std::u16string const r(1, kReplacement);
    Malformed const cases[] = {
        { "\x80", r }, // a continuation byte alone
        { "a\xFF" "b", u"a" + r + u"b" }, // never in UTF-8
        { "\xC0\xAF", r + r }, // an overlong '/'
        { "\xE0\x80\xAF", r + r + r }, // the same in three bytes
        { "\xED\xA0\x80", r + r + r }, // a surrogate
        { "\xF4\x90\x80\x80", r + r + r + r }, // beyond U+10FFFF
        { "\xF5\x80", r + r },
        { "\xE8\xB1", r }, // cut off at the end
        { "\xE8\xB1x", r + u"x" }, // cut off by an ASCII byte
        { "\xF0\x9F\x98\xE8\xB1\x86", r + u"\u8C46" }, // cut off by the start of another
        { "\xC3\xA9\xA9", u"\u00E9" + r }, // one continuation too many
    };
    for (Malformed const& test : cases)
        EXPECT_EQ(Utf16Of(test.utf8), test.utf16) << testing::PrintToString(test.utf8);
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters)
{
    std::string const r = "\xEF\xBF\xBD";
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    Case const cases[] = {
        { u"\xD83D", r }, // a high one at the end
        { u"\xD83Dx", r + "x" }, // a high one before another character
        { u"\xDE00", r }, // a low one alone
        { u"\xDE00\xD83D", r + r }, // the two the wrong way round
        { u"\xD83D\xD83D\xDE00", r + "\xF0\x9F\x98\x80" }, // a high one before a whole pair
    };
    for (Case const& test : cases)
        EXPECT_EQ(Utf8Of(test.utf16), test.utf8) << testing::PrintToString(test.utf8);
}

// Windows' wide strings hold the same units as char16_t (a template, so that where wchar_t is
// wider the wide calls are never compiled).
template <class Wide>
void ExpectWideUnits()
{
    if constexpr (Utf16Unit<Wide>) {
        std::basic_string<Wide> const wide = Utf16Of<Wide>("\xE8\xB1\x86\xF0\x9F\x98\x80");
        EXPECT_EQ(wide, (std::basic_string<Wide> { Wide { 0x8C46 }, Wide { 0xD83D }, Wide { 0xDE00 } }));
        EXPECT_EQ(Utf8Of(wide), "\xE8\xB1\x86\xF0\x9F\x98\x80");
        Wide const argument[] = { Wide { '-' }, Wide { 'o' }, Wide { 0 } };
        EXPECT_EQ(Utf8Of(argument), "-o");
    } else {
        GTEST_SKIP() << "wide characters are " << sizeof(Wide) << " bytes here";
    }
}

TEST(Utf16, WideStringsWhereTheyAreSixteenBits)
{
    ExpectWideUnits<wchar_t>();
}

}
}

