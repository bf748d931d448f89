#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace tarvik {
namespace {

struct LongCommand {
    std::vector<std::string> arguments;
    // The start of its progress line.
    std::string progress;
};

// Small enough to be quick, and with the delay at 0 each shows its progress at its first look.
std::vector<LongCommand> LongCommands()
{
    return {
        { { "solve", "--positions", "120" }, "solve: sweep " },
        { { "evaluate", "--midpoint", "--positions", "120", "--optimal" }, "evaluate: sweep " },
        { { "simulate", "--midpoint", "--beans", "20000" }, "simulate: " },
    };
}

std::string Joined(std::vector<std::string> const& words)
{
    std::string text;
    for (std::string const& word : words)
        text += word + " ";
    return text;
}

TEST(ToolProgressTest, ShowsOnATerminalAndNowhereElse)
{
    setenv("TARVIK_PROGRESS_DELAY", "0", 1);
    for (LongCommand const& command : LongCommands()) {
        SCOPED_TRACE(Joined(command.arguments));
        TerminalRun const terminal = RunToolOnTerminal(command.arguments);
        EXPECT_EQ(terminal.status, 0) << terminal.output;
        EXPECT_NE(terminal.output.find(command.progress), std::string::npos) << terminal.output;
        // The line is wiped before the figures, which then stand alone.
        std::size_t const wiped = terminal.output.rfind("\r\x1b[K");
        ASSERT_NE(wiped, std::string::npos) << terminal.output;
        std::string const figures = terminal.output.substr(wiped);
        EXPECT_NE(figures.find("mean_steps_per_bean: "), std::string::npos) << terminal.output;
        EXPECT_EQ(figures.find(command.progress), std::string::npos) << terminal.output;

        std::vector<std::string> json = command.arguments;
        json.push_back("--json");
        TerminalRun const quiet = RunToolOnTerminal(json);
        EXPECT_EQ(quiet.status, 0) << quiet.output;
        EXPECT_EQ(quiet.output.find(command.progress), std::string::npos) << quiet.output;
        EXPECT_EQ(quiet.output.rfind("{", 0), 0u) << quiet.output;

        ToolRun const piped = RunTool(Joined(command.arguments));
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.err, "");
    }
    unsetenv("TARVIK_PROGRESS_DELAY");
}

// A terminal without escape codes (Emacs's shell, a serial console) gets the line overwritten with
// blanks instead, and never an escape.
TEST(ToolProgressTest, ADumbTerminalGetsNoEscapes)
{
    for (LongCommand const& command : LongCommands()) {
        SCOPED_TRACE(Joined(command.arguments));
        TerminalRun const terminal = RunToolOnTerminal(command.arguments, {}, "dumb");
        EXPECT_EQ(terminal.status, 0) << terminal.output;
        EXPECT_NE(terminal.output.find(command.progress), std::string::npos) << terminal.output;
        EXPECT_EQ(terminal.output.find('\x1b'), std::string::npos) << terminal.output;
        // The last progress line is blanked out before the figures: a carriage return, at least as
        // many blanks as the line had, another carriage return.
        std::size_t const last = terminal.output.rfind(command.progress);
        ASSERT_NE(last, std::string::npos);
        std::string const tail = terminal.output.substr(last, terminal.output.find('\n', last) - last);
        std::regex const wipe("\r {" + std::to_string(command.progress.size()) + ",}\r[a-z_]+: ");
        EXPECT_TRUE(std::regex_search(tail, wipe)) << terminal.output;
    }
}

// A run far too long to finish, stopped with Ctrl+C once it shows progress: the figures of the
// beans eaten so far, marked partial, and the status a shell gives a process stopped by SIGINT.
TEST(ToolProgressTest, InterruptedSimulationPrintsItsPartialFigures)
{
    TerminalRun const run = RunToolOnTerminal({ "simulate", "--midpoint", "--beans", "1000000000000" }, "steps per bean, about");
    EXPECT_EQ(run.status, 130) << run.output;
    EXPECT_NE(run.output.find("partial: yes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tarvik-strategy: interrupted after "), std::string::npos) << run.output;

    std::size_t const beansAt = run.output.find("beans: ");
    ASSERT_NE(beansAt, std::string::npos) << run.output;
    long long const beans = std::atoll(run.output.c_str() + beansAt + 7);
    EXPECT_GT(beans, 0);
    EXPECT_LT(beans, 1000000000000LL);
    std::size_t const meanAt = run.output.find("mean_steps_per_bean: ");
    ASSERT_NE(meanAt, std::string::npos) << run.output;
    double const mean = std::atof(run.output.c_str() + meanAt + 21);
    // The midpoint rule's exact mean is 199.37; a partial run is near it.
    EXPECT_GT(mean, 150.0);
    EXPECT_LT(mean, 250.0);
}

// Tables that keep one bean waiting for hundreds of beans, which plain value iteration takes
// thousands of sweeps over: the same mean as it gives, 299.8311840269, to the tolerance.
TEST(ToolProgressTest, SlowlyMixingTablesGiveTheIteratedMean)
{
    constexpr double kIteratedMean = 299.8311840269;
    constexpr int kPositions = 900;
    std::string allZero;
    std::string thresholdOnTheLeftBean;
    for (int j = 1; j < kPositions; ++j) {
        allZero += std::string(static_cast<std::size_t>(j), '0') + "\n";
        thresholdOnTheLeftBean += "0" + std::string(static_cast<std::size_t>(j - 1), '1') + "\n";
    }
    struct Case {
        char const* name;
        std::string bytes;
    };
    // (A file of NUL bytes is no table at all: ToolTablesTest.)
    for (Case const& table : { Case { "all-zero", allZero }, Case { "left-threshold", thresholdOnTheLeftBean } }) {
        SCOPED_TRACE(table.name);
        std::string const path = ScratchPath(std::string(table.name) + ".txt");
        WriteFile(path, table.bytes);
        ToolRun const run = RunTool("evaluate " + path + " --json");
        ASSERT_EQ(run.status, 0) << run.err;
        QJsonObject const json = ParseJson(run.out);
        EXPECT_NEAR(json.value("mean_steps_per_bean").toDouble(), kIteratedMean, 1e-9);
    }
}

}
}
