#pragma once

#include <chrono>
#include <string>

namespace tarvik {

// One line of progress on standard error, rewritten in place while long work runs. It appears
// only when standard error is a terminal, the figures are not asked for as JSON, and the work has
// taken longer than a delay: a second, or TARVIK_PROGRESS_DELAY seconds (0 shows it at once).
// Whatever it showed is wiped when it goes, so the figures stand alone; a dumb terminal gets no
// escape codes.
class ProgressLine {
public:
    explicit ProgressLine(bool json);
    ~ProgressLine();
    ProgressLine(ProgressLine const&) = delete;
    ProgressLine& operator=(ProgressLine const&) = delete;

    // Whether a new text would be shown now: past the delay, and a moment after the last one.
    bool Due();
    void Show(std::string const& text);

    double Elapsed() const;

private:
    using Clock = std::chrono::steady_clock;

    // What takes the last text off the line.
    std::string Wipe() const;

    bool m_enabled { false };
    bool m_escapes { true };
    std::size_t m_width { 0 };
    bool m_shown { false };
    Clock::time_point m_start { Clock::now() };
    Clock::time_point m_next {};
};

}

namespace tarvik {

// "sweep 40: mean steps per bean within [lower, upper]" for the solver's callbacks.
std::string SweepProgressText(char const* what, int sweeps, double lower, double upper);

}
