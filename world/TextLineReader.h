#pragma once

#include <cstddef>
#include <cstdio>

namespace tarvik {

// Bounded line reads over a byte stream with text-mode line ends, the same on every platform:
// a CR directly before an LF is dropped, so CR LF counts as one character. Like fgets, a read
// delivers at most limit-1 characters, stops after a line feed and appends a NUL; unlike fgets
// it returns how many characters it delivered (NUL bytes included), 0 at the end of the file.
class TextLineReader {
public:
    explicit TextLineReader(std::FILE* file)
        : m_file(file)
    {
    }

    int ReadLine(char* out, int limit);

private:
    bool Refill();
    bool NextIsLineFeed();

    static constexpr std::size_t kChunk = 1 << 16;

    std::FILE* m_file { nullptr };
    std::size_t m_pos { 0 };
    std::size_t m_end { 0 };
    unsigned char m_chunk[kChunk];
};

}
