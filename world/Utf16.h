#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

// UTF-8, as the program keeps its texts, and UTF-16, as Windows' wide functions and the scene's text
// take them, one into the other, the same on every platform. What is not well-formed becomes
// U+FFFD, the replacement character, as with Windows' own conversion: one for each lone surrogate,
// and one for each run of bytes that starts a character and breaks off (a stray byte stands
// alone), which is the Unicode Standard's recommended practice.

namespace tarvik {

// A type that holds UTF-16 code units: char16_t, or wchar_t where it is 16 bits wide (Windows).
template <class Unit>
concept Utf16Unit = std::is_same_v<Unit, char16_t> || (std::is_same_v<Unit, wchar_t> && sizeof(wchar_t) == 2);

namespace utf16 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr char32_t kHighSurrogate = 0xD800;
inline constexpr char32_t kLowSurrogate = 0xDC00;
inline constexpr char32_t kSurrogateEnd = 0xE000;
inline constexpr char32_t kSupplementary = 0x10000;
inline constexpr int kSurrogateBits = 10;
inline constexpr char32_t kSurrogateMask = 0x3FF;
inline constexpr int kContinuationBits = 6;
inline constexpr unsigned char kContinuation = 0x80;
inline constexpr unsigned char kContinuationMask = 0x3F;
inline constexpr unsigned char kContinuationLast = 0xBF;

struct Decoded {
    char32_t code;
    std::size_t length; // bytes taken, at least one
};

// The character that starts at `at`. The second byte's range rules out overlong forms, surrogates
// and what lies beyond U+10FFFF, so that a malformed sequence ends at the first byte that cannot
// continue it, and that byte starts afresh.
constexpr Decoded DecodeAt(std::string_view utf8, std::size_t at)
{
    auto const byte = [utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    unsigned char const lead = byte(at);
    if (lead < kContinuation)
        return { lead, 1 };
    std::size_t following = 0;
    char32_t code = 0;
    unsigned char low = kContinuation;
    unsigned char high = kContinuationLast;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return { kReplacement, 1 };
    }
    for (std::size_t i = 1; i <= following; ++i) {
        if (at + i >= utf8.size() || byte(at + i) < low || byte(at + i) > high)
            return { kReplacement, i };
        code = (code << kContinuationBits) | (byte(at + i) & kContinuationMask);
        low = kContinuation;
        high = kContinuationLast;
    }
    return { code, following + 1 };
}

constexpr bool IsSurrogate(char32_t unit) { return unit >= kHighSurrogate && unit < kSurrogateEnd; }
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= kHighSurrogate && unit < kLowSurrogate; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= kLowSurrogate && unit < kSurrogateEnd; }

inline void AppendUtf8(std::string& utf8, char32_t code)
{
    auto const put = [&utf8](unsigned value) { utf8.push_back(static_cast<char>(value)); };
    auto const continuation = [code](int shift) {
        return kContinuation | ((code >> shift) & kContinuationMask);
    };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> kContinuationBits));
        put(continuation(0));
    } else if (code < kSupplementary) {
        put(0xE0 | (code >> (2 * kContinuationBits)));
        put(continuation(kContinuationBits));
        put(continuation(0));
    } else {
        put(0xF0 | (code >> (3 * kContinuationBits)));
        put(continuation(2 * kContinuationBits));
        put(continuation(kContinuationBits));
        put(continuation(0));
    }
}

}

template <Utf16Unit Unit = char16_t>
std::basic_string<Unit> Utf16Of(std::string_view utf8)
{
    using namespace utf16;
    std::basic_string<Unit> units;
    units.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Decoded const decoded = DecodeAt(utf8, at);
        at += decoded.length;
        if (decoded.code < kSupplementary) {
            units.push_back(static_cast<Unit>(decoded.code));
        } else {
            char32_t const offset = decoded.code - kSupplementary;
            units.push_back(static_cast<Unit>(kHighSurrogate + (offset >> kSurrogateBits)));
            units.push_back(static_cast<Unit>(kLowSurrogate + (offset & kSurrogateMask)));
        }
    }
    return units;
}

template <Utf16Unit Unit>
std::string Utf8Of(std::basic_string_view<Unit> units)
{
    using namespace utf16;
    std::string utf8;
    utf8.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t const unit = static_cast<char16_t>(units[i]);
        if (!IsSurrogate(unit)) {
            AppendUtf8(utf8, unit);
        } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(static_cast<char16_t>(units[i + 1]))) {
            char32_t const low = static_cast<char16_t>(units[++i]);
            AppendUtf8(utf8, kSupplementary + ((unit - kHighSurrogate) << kSurrogateBits) + (low - kLowSurrogate));
        } else {
            AppendUtf8(utf8, kReplacement);
        }
    }
    return utf8;
}

template <Utf16Unit Unit>
std::string Utf8Of(std::basic_string<Unit> const& units)
{
    return Utf8Of(std::basic_string_view<Unit>(units));
}

// A string that ends at its first zero unit (a wide argv's).
template <Utf16Unit Unit>
std::string Utf8Of(Unit const* units)
{
    return Utf8Of(std::basic_string_view<Unit>(units));
}

}
