#include "tools/ProgressLine.h"
#include "tools/FileAccess.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvik {

namespace {

constexpr double kDefaultDelaySeconds = 1.0;
// A terminal line rewritten more often than this only flickers.
constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr char const* kDelayVariable = "TARVIK_PROGRESS_DELAY";
// Back to the start of the line and clear it, on a terminal that knows the escape.
constexpr char const* kWipe = "\r\x1b[K";

// A terminal without escape codes (TERM=dumb, as in Emacs's shell, or none named) gets the old
// line overwritten with blanks instead.
bool KnowsEscapes()
{
    char const* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

double DelaySeconds()
{
    char const* text = std::getenv(kDelayVariable);
    if (!text)
        return kDefaultDelaySeconds;
    double seconds = 0.0;
    char const* end = text + std::strlen(text);
    auto const [last, error] = std::from_chars(text, end, seconds);
    if (error != std::errc {} || last != end || seconds < 0.0)
        return kDefaultDelaySeconds;
    return seconds;
}

}

ProgressLine::ProgressLine(bool json)
    : m_enabled(!json && IsTerminal(stderr))
    , m_escapes(KnowsEscapes())
{
    m_next = m_start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(DelaySeconds()));
}

ProgressLine::~ProgressLine()
{
    if (m_shown) {
        std::fputs(Wipe().c_str(), stderr);
        std::fflush(stderr);
    }
}

bool ProgressLine::Due()
{
    return m_enabled && Clock::now() >= m_next;
}

void ProgressLine::Show(std::string const& text)
{
    if (!m_enabled)
        return;
    std::fprintf(stderr, "%s%s", Wipe().c_str(), text.c_str());
    std::fflush(stderr);
    m_shown = true;
    m_width = text.size();
    m_next = Clock::now() + kInterval;
}

std::string ProgressLine::Wipe() const
{
    if (m_escapes)
        return kWipe;
    return "\r" + std::string(m_width, ' ') + "\r";
}

double ProgressLine::Elapsed() const
{
    return std::chrono::duration<double>(Clock::now() - m_start).count();
}

}

namespace tarvik {

std::string SweepProgressText(char const* what, int sweeps, double lower, double upper)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s: sweep %d, mean steps per bean within [%.10g, %.10g]", what, sweeps, lower, upper);
    return text;
}

}
