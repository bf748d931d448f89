/*
 * Collects named figures in two forms at once, a JSON object and lines of "name: value", and
 * prints one of them. Text lines keep the order of the calls. A name added twice is overwritten in
 * the JSON but appears twice in the text.
 */
#include "tools/Report.h"
#include "tools/CommandError.h"

#include <charconv>
#include <cstdio>

namespace tarvik {

std::string NumberText(double value)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // such as 0.1. That takes at most 24 characters, so the buffer suffices and no error is
    // checked.
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void Report::Add(char const* name, double value)
{
    m_json[name] = value;
    m_text += std::string(name) + ": " + NumberText(value) + "\n";
}

void Report::Add(char const* name, std::int64_t value)
{
    m_json[name] = value;
    m_text += std::string(name) + ": " + std::to_string(value) + "\n";
}

void Report::Add(char const* name, std::string const& value)
{
    m_json[name] = value;
    m_text += std::string(name) + ": " + value + "\n";
}

void Report::AddFlag(char const* name, bool value)
{
    m_json[name] = value;
    m_text += std::string(name) + ": " + (value ? "yes" : "no") + "\n";
}

void Report::AddInterval(char const* name, double low, double high)
{
    m_json[name] = nlohmann::json::array({ low, high });
    m_text += std::string(name) + ": " + NumberText(low) + " " + NumberText(high) + "\n";
}

void Report::Print(bool json, std::FILE* stream) const
{
    if (json) {
        // Texts that are not UTF-8 (a file's name, say) are replaced, not refused.
        std::string const text = m_json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fputc('\n', stream);
    } else {
        std::fputs(m_text.c_str(), stream);
    }
    if (stream == stdout)
        FlushStandardOutput();
    else
        std::fflush(stream);
}

}
