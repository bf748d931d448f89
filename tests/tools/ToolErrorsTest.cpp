/*
 * Runs the command-line tool and checks what its user sees: exit status, standard output and
 * standard error. A table of faulty command lines drives the first test, with Expand turning
 * placeholders into paths. The other tests cover a full output device, the replacing of an
 * existing file, the help texts and the version line. Tests that need a scratch directory create
 * it themselves before they run the tool.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace tarvik {
namespace {

// One command line that must fail. In the table, status 2 goes with arguments that are rejected,
// and status 1 with files that cannot be read or written.
struct ErrorCase {
    // A template with placeholders, which goes through Expand before it is run.
    char const* arguments;
    int status;
    // A part of the error line, not the whole of it, so cases can leave out paths that differ
    // between machines.
    char const* message;
};

// {table} is a valid 900-position table, {missing} a path that does not exist, {directory} a directory.
ErrorCase const kErrorCases[] = {
    { "", 2, "A subcommand is required" },
    { "frobnicate", 2, "frobnicate" },
    { "evaluate {missing}", 1, "missing.txt: No such file or directory" },
    { "evaluate {directory}", 1, "Is a directory" },
    { "evaluate", 2, "give a table FILE or --midpoint" },
    { "evaluate {table} --midpoint", 2, "not both" },
    { "evaluate --midpoint --positions 1", 2, "--positions" },
    { "evaluate --midpoint --positions 5000", 2, "--positions" },
    { "evaluate --midpoint --positions abc", 2, "--positions" },
    { "evaluate --midpoint --tolerance 0", 2, "--tolerance" },
    { "evaluate --midpoint --tolerance nan", 2, "--tolerance: expected a number from 1e-10 to 1, got 'nan'" },
    { "evaluate --midpoint --tolerance inf", 2, "--tolerance: expected a number from 1e-10 to 1, got 'inf'" },
    { "evaluate --midpoint --tolerance 1e-11", 2, "--tolerance: expected a number from 1e-10 to 1, got '1e-11'" },
    { "solve --positions 10 --tolerance 2", 2, "--tolerance: expected a number from 1e-10 to 1, got '2'" },
    { "solve --positions 10 --tolerance 1e-3x", 2, "--tolerance: expected a number from 1e-10 to 1" },
    { "solve --positions 10 --tolerance -1", 2, "--tolerance" },
    { "solve --positions 10 -o {missing}/x.txt", 1, "x.txt: No such file or directory" },
    { "simulate {missing}", 1, "missing.txt: No such file or directory" },
    { "simulate", 2, "give a table FILE or --midpoint" },
    { "simulate --midpoint --beans 5", 2, "--beans" },
    { "simulate --midpoint --speed 0", 2, "--speed" },
    { "simulate --midpoint --seed -3", 2, "--seed" },
    { "export", 2, "FILE is required" },
    { "export {missing}", 1, "missing.txt: No such file or directory" },
    { "plot {table}", 2, "--output is required" },
    { "plot {missing} -o {directory}/p.png", 1, "missing.txt: No such file or directory" },
    { "plot {table} -o {directory}/p.png --size 10x10", 2, "--size is too small" },
    { "plot {table} -o {directory}/p.png --size wide", 2, "expected WxH" },
    { "plot {table} -o {missing}/p.png", 1, "p.png: No such file or directory" },
    { "render -o {directory}/r.png --beans 1", 2, "--beans" },
    { "render -o {directory}/r.png --walker 900", 2, "--walker" },
    { "render -o {directory}/r.png --mode fly", 2, "--mode" },
    { "render -o {directory}/r.png --dpi 0", 2, "--dpi" },
    { "render -o {directory}/r.png --scale 0", 2, "--scale" },
    { "render -o {directory}/r.png --scale 5", 2, "--scale: Value 5 not in range 1 to 4" },
    { "render -o {directory}/r.png --scale 0.75", 2, "--scale: Value 0.75 not in range 1 to 4" },
    { "render -o {directory}/r.png --scale nan", 2, "--scale: Value nan not in range 1 to 4" },
    { "render -o {directory}/r.png --scale two", 2, "--scale" },
    { "render -o {directory}/r.png --size 5000x100 --scale 4", 2, "--size times --scale gives a 20000x400 image" },
    { "render -o {directory}/r.png --solution {missing}", 1, "missing.txt: No such file or directory" },
};

// Works on its own copy of the text; a placeholder that does not occur changes nothing.
// "{missing}/x.txt" becomes a path below the missing file, so the directory of the target does not
// exist either.
std::string Expand(std::string text)
{
    auto const replace = [&](std::string const& key, std::string const& value) {
        // The search goes on behind the inserted value, so a value that contained its own key
        // could not make the loop run for ever.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    };
    replace("{table}", TARVIK_SOLUTION_FILE);
    replace("{missing}", ScratchPath("missing.txt"));
    replace("{directory}", ScratchPath("directory"));
    return text;
}

TEST(ToolErrorsTest, EveryErrorIsOneLineWithItsStatus)
{
    // Has to exist before the cases run: one reads it as a table and expects "Is a directory", and
    // others name image files inside it. An existing directory from an earlier run is no error.
    std::filesystem::create_directories(ScratchPath("directory"));
    for (ErrorCase const& error : kErrorCases) {
        SCOPED_TRACE(error.arguments);
        ToolRun const run = RunTool(Expand(error.arguments));
        EXPECT_EQ(run.status, error.status) << run.err;
        EXPECT_NE(run.err.find(error.message), std::string::npos) << run.err;
        // One line end means that no usage text or second message follows the error.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the line begins with the program's name.
        EXPECT_EQ(run.err.rfind("tarvik-strategy: ", 0), 0u) << run.err;
        // A failed command must leave standard output empty, so that a script reading it never
        // takes part of a result for a whole one.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// Output that cannot be written is a failure, not a silent success.
TEST(ToolErrorsTest, FullOutputIsAFailure)
{
    // One long output and one short. Exporting 900 rows of 900 cells overflows any usual buffer
    // early, while a short report can wait in a buffer until the last flush, where its failure
    // must still be noticed.
    for (std::string const& arguments : { std::string("export ") + TARVIK_SOLUTION_FILE, std::string("evaluate --midpoint --positions 5") }) {
        SCOPED_TRACE(arguments);
        // On Linux each write to /dev/full fails with "No space left on device", which gives a
        // full disk without filling one.
        ToolRun const run = RunToolInto(arguments, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tarvik-strategy: standard output: No space left on device\n");
    }
}

// The table goes through a scratch file next to the target, which must not stay behind.
TEST(ToolErrorsTest, SolveReplacesTheFileAndLeavesNothingElse)
{
    // A directory of its own, so that counting its entries below tells whether a scratch file was
    // left.
    std::filesystem::create_directories(ScratchPath("replace"));
    std::string const path = ScratchPath("replace/solution.txt");
    // The target exists beforehand with other content, so the check of its first line shows that
    // it was replaced.
    WriteFile(path, "stale\n");
    ToolRun const run = RunTool("solve --positions 12 -o " + path);
    ASSERT_EQ(run.status, 0) << run.err;
    // The first row holds the single pair of beans 0 and 1. Its threshold 1 is written as the step
    // from cell (0, 0), which is 0, so the row is the digit 1.
    EXPECT_EQ(ReadFile(path).substr(0, 2), "1\n");
    auto const entries = std::distance(std::filesystem::directory_iterator(ScratchPath("replace")), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
    // Temporary files are often created readable by their owner alone; the finished table must be
    // readable by others as well.
    auto const permissions = std::filesystem::status(path).permissions();
    EXPECT_NE(permissions & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

// Plain help: options with their metavariables, defaults and choices in words, nothing of the
// parser's own notation, every line within 100 columns.
TEST(ToolErrorsTest, HelpOnEverySubcommand)
{
    // The empty name asks for the help of the tool itself. An empty string is found in any text,
    // so the search for the command's name tells something for the named subcommands alone.
    for (char const* command : { "", "solve", "evaluate", "simulate", "export", "plot", "render" }) {
        SCOPED_TRACE(command);
        ToolRun const run = RunTool(std::string(command) + " --help");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Usage:"), std::string::npos);
        EXPECT_NE(run.out.find(command), std::string::npos);
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 100u) << line;
        // The search minds upper and lower case and matches inside words: "text" in a description
        // passes, but a capitalised word such as PRINT would fail because of INT.
        for (char const* internal : { "ENUM", "TEXT", "REQUIRED", "INT", "FLOAT", " x 2", "value in {", "OR {", "[0 - 899]" })
            EXPECT_EQ(run.out.find(internal), std::string::npos) << internal << " in\n" << run.out;
    }
    // A piece of text that the help of one command must contain; an empty command again means the
    // tool's own help.
    struct Shown {
        char const* command;
        char const* text;
    };
    // The line end and two spaces before FILE tie it to the start of a line, so the FILE behind an
    // option such as --solution does not match.
    for (Shown const& shown : { Shown { "render", "--beans A B" }, Shown { "render", "(default: 225 675)" },
             Shown { "render", "--mode MODE" }, Shown { "render", "idle, playing, drag-a, drag-b or drag-walker" },
             Shown { "render", "-o,--output PNG" }, Shown { "render", "(required)" }, Shown { "render", "--solution FILE" },
             Shown { "evaluate", "\n  FILE " }, Shown { "evaluate", "--tolerance X" }, Shown { "evaluate", "--allow-incomplete" },
             Shown { "simulate", "--beans N" }, Shown { "plot", "--size WxH" }, Shown { "", "--version" } }) {
        SCOPED_TRACE(std::string(shown.command) + ": " + shown.text);
        ToolRun const run = RunTool(std::string(shown.command) + " --help");
        EXPECT_NE(run.out.find(shown.text), std::string::npos) << run.out;
    }
}

TEST(ToolErrorsTest, VersionIsTheProgramsOne)
{
    ToolRun const run = RunTool("--version");
    EXPECT_EQ(run.status, 0) << run.err;
    // TARVIK_VERSION is a string literal that the compiler joins to its neighbours, so the whole
    // line is compared, line end included.
    EXPECT_EQ(run.out, "tarvik-strategy 1.0 (" TARVIK_VERSION ")\n");
    EXPECT_EQ(run.err, "");
}

}
}
