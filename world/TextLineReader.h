#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace tarvik {

// Bounded line reads over a byte stream with text-mode line ends, the same on every platform:
// a CR directly before an LF is dropped, so CR LF counts as one character. Like fgets, a read
// takes at most limit-1 characters (its line feed included) and stops after a line feed; NUL
// bytes are characters like any other.
//
// Lines are not copied: each is a view into the reader's buffer, which stays put until a read
// goes past what was last held (see Hold).
class TextLineReader {
public:
    explicit TextLineReader(std::FILE* file);

    struct Line {
        char const* text { nullptr }; // the characters before the line end
        int length { 0 };
        bool lineFeed { false }; // ended by a line feed (or CR LF)

        // What fgets would have delivered: 0 only at the end of the file.
        int Delivered() const { return length + (lineFeed ? 1 : 0); }
    };

    Line NextLine(int limit);

    // Brings at least `bytes` unread bytes (or the rest of the file) into the buffer, so that the
    // lines read over that many bytes stay in place together. A line of limit L uses at most L.
    void Hold(std::size_t bytes);

private:
    static constexpr std::size_t kChunk = 1 << 18;

    std::FILE* m_file { nullptr };
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity { 0 };
    std::size_t m_pos { 0 };
    std::size_t m_end { 0 };
    bool m_atEnd { false };
};

}
