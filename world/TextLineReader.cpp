#include "TextLineReader.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

TextLineReader::TextLineReader(std::FILE* file)
    : m_file(file)
    , m_buffer(new char[kChunk])
    , m_capacity(kChunk)
{
}

void TextLineReader::Hold(std::size_t bytes)
{
    if (m_end - m_pos >= bytes || m_atEnd)
        return;
    // The unread bytes move to the front; the buffer doubles while a full one still holds too few.
    std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
    m_end -= m_pos;
    m_pos = 0;
    while (m_end < bytes && !m_atEnd) {
        if (m_end == m_capacity) {
            std::unique_ptr<char[]> larger(new char[2 * m_capacity]);
            std::memcpy(larger.get(), m_buffer.get(), m_end);
            m_buffer = std::move(larger);
            m_capacity *= 2;
        }
        std::size_t const wanted = m_capacity - m_end;
        std::size_t const got = std::fread(m_buffer.get() + m_end, 1, wanted, m_file);
        m_end += got;
        // fread comes back short only at the end of the file or on an error.
        m_atEnd = got < wanted;
    }
}

TextLineReader::Line TextLineReader::NextLine(int limit)
{
    if (limit <= 1)
        return {};
    auto const capacity = static_cast<std::size_t>(limit - 1);
    // One more than the characters, for the LF that may pair with a CR in the last slot.
    Hold(capacity + 1);
    char const* text = m_buffer.get() + m_pos;
    std::size_t const ahead = m_end - m_pos;
    std::size_t const window = std::min(ahead, capacity);
    auto const* lineFeed = static_cast<char const*>(std::memchr(text, '\n', window));
    Line line { .text = text };
    std::size_t taken = 0;
    if (lineFeed) {
        taken = static_cast<std::size_t>(lineFeed - text) + 1;
        line.length = static_cast<int>(taken - 1);
        line.lineFeed = true;
    } else if (window == capacity && ahead > capacity && text[capacity - 1] == '\r' && text[capacity] == '\n') {
        // A CR in the last slot still pairs with the line feed after it.
        taken = capacity + 1;
        line.length = static_cast<int>(capacity);
        line.lineFeed = true;
    } else {
        taken = window;
        line.length = static_cast<int>(window);
    }
    if (line.lineFeed && line.length > 0 && text[line.length - 1] == '\r')
        --line.length;
    m_pos += taken;
    return line;
}

}
