#include "TextLineReader.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

bool TextLineReader::Refill()
{
    m_pos = 0;
    m_end = std::fread(m_chunk, 1, kChunk, m_file);
    return m_end > 0;
}

bool TextLineReader::NextIsLineFeed()
{
    if (m_pos == m_end && !Refill())
        return false;
    return m_chunk[m_pos] == '\n';
}

int TextLineReader::ReadLine(char* out, int limit)
{
    if (limit <= 0)
        return 0;
    auto const capacity = static_cast<std::size_t>(limit - 1);
    std::size_t count = 0;
    while (count < capacity) {
        if (m_pos == m_end && !Refill())
            break;
        std::size_t const window = std::min(m_end - m_pos, capacity - count);
        unsigned char const* from = m_chunk + m_pos;
        auto const* lineFeed = static_cast<unsigned char const*>(std::memchr(from, '\n', window));
        std::size_t const take = lineFeed ? static_cast<std::size_t>(lineFeed - from) + 1 : window;
        std::memcpy(out + count, from, take);
        count += take;
        m_pos += take;
        if (lineFeed) {
            // The CR may have come in an earlier chunk of this same read.
            if (count >= 2 && out[count - 2] == '\r') {
                out[count - 2] = '\n';
                --count;
            }
            break;
        }
        // A CR in the last slot still pairs with a line feed that follows it.
        if (count == capacity && out[count - 1] == '\r' && NextIsLineFeed()) {
            out[count - 1] = '\n';
            ++m_pos;
        }
    }
    out[count] = '\0';
    return static_cast<int>(count);
}

}
