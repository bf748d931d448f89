// The command line as each platform writes it: our options, a file, the toolkit's options set
// aside for it (Qt's), and "/" options on Windows.

#include "app/framework/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

using Action = CommandLineInfo::Action;
using Arguments = std::vector<std::string>;

// Names stand here without dashes; the command line may write them with one dash or two. The flag
// says whether the option takes a value, as the next argument or after "=". With false, as for
// reverse, the next argument is left alone and "-reverse=1" is an error.
constexpr PlatformOption kToolkitOptions[] {
    { "platform", true }, { "display", true }, { "geometry", true }, { "style", true }, { "stylesheet", true },
    { "reverse", false },
};
// The two syntaxes differ in the options set aside, in whether a leading slash makes an option,
// and in the note added to the help. So "/p" is a file name under this one and an error under the
// one below.
constexpr CommandLineSyntax kToolkit { kToolkitOptions, false, "The toolkit's -platform works." };
constexpr CommandLineSyntax kWindows { {}, true, {} };

struct Case {
    char const* name;
    CommandLineSyntax const& syntax;
    Arguments arguments;
    Action action;
    // The defaults from here on let a row stop early; an omitted seed expects that none was given,
    // which is not the same as a seed of 0.
    std::string fileName {};
    std::optional<std::uint32_t> seed {};
    Arguments platformArguments {};
};

TEST(CommandLine, OptionsFilesAndTheToolkitsOptions)
{
    // The seed rows sit on both sides of the 32-bit limit: 4294967295 is 2^32 - 1 and is accepted,
    // while 4294967296 no longer fits and must be an error, not wrap to 0. A bare "--" ends the
    // options, so what follows is a file name even when it is spelled "--seed".
    Case const cases[] {
        { "nothing", kToolkit, {}, Action::Run },
        { "a file", kToolkit, { "x.txt" }, Action::Run, "x.txt" },
        { "a file with spaces and Chinese", kWindows, { "C:\\文档\\a b.txt" }, Action::Run, "C:\\文档\\a b.txt" },
        { "a seed", kToolkit, { "--seed", "42" }, Action::Run, "", 42u },
        { "the largest seed, inline", kWindows, { "--seed=4294967295", "x" }, Action::Run, "x", 4294967295u },
        { "a file named like an option after --", kWindows, { "--", "--seed" }, Action::Run, "--seed" },
        { "a toolkit option's name after --", kToolkit, { "--", "-platform" }, Action::Run, "-platform" },
        { "a seed too big", kToolkit, { "--seed", "4294967296" }, Action::Error },
        { "a seed not a number", kToolkit, { "--seed", "x" }, Action::Error },
        { "a negative seed", kWindows, { "--seed", "-1" }, Action::Error },
        { "a seed without its value", kWindows, { "--seed" }, Action::Error },
        { "an empty seed", kToolkit, { "--seed=" }, Action::Error },
        { "an unknown option", kToolkit, { "--bogus" }, Action::Error },
        { "two files", kToolkit, { "a", "b" }, Action::Error },
        { "help", kToolkit, { "--help" }, Action::ShowHelp },
        { "help, short", kWindows, { "-h" }, Action::ShowHelp },
        { "version", kToolkit, { "--version" }, Action::ShowVersion },
        { "a slash option on Windows", kWindows, { "/p", "x" }, Action::Error },
        { "a slash path elsewhere", kToolkit, { "/p" }, Action::Run, "/p" },
        { "a dash alone is a name", kToolkit, { "-" }, Action::Run, "-" },
        // The toolkit's options go to the toolkit, with their values.
        { "platform beside ours", kToolkit, { "-platform", "offscreen", "--seed", "7", "f.txt" }, Action::Run, "f.txt", 7u,
            { "-platform", "offscreen" } },
        { "two dashes, value inline", kToolkit, { "--platform=xcb", "f.txt" }, Action::Run, "f.txt", {},
            { "--platform=xcb" } },
        { "display options", kToolkit, { "-display", ":3", "-geometry", "10x10+0+0", "--seed=1" }, Action::Run, "", 1u,
            { "-display", ":3", "-geometry", "10x10+0+0" } },
        { "widget options", kToolkit, { "-style=fusion", "-reverse", "-stylesheet", "s.qss", "f.txt" }, Action::Run, "f.txt",
            {}, { "-style=fusion", "-reverse", "-stylesheet", "s.qss" } },
        { "ours still rule beside the toolkit's", kToolkit, { "-platform", "offscreen", "--version" }, Action::ShowVersion },
        { "help beside a style", kToolkit, { "-style", "fusion", "--help" }, Action::ShowHelp },
        { "not one of the toolkit's", kToolkit, { "-platformx" }, Action::Error },
        { "a flag given a value", kToolkit, { "-reverse=1" }, Action::Error },
        { "the toolkit's options mean nothing on Windows", kWindows, { "-platform", "x" }, Action::Error },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        CommandLineInfo const info = ParseCommandLine(test.arguments, test.syntax);
        EXPECT_EQ(info.action, test.action);
        // Only the presence of a message is checked, so its wording can change freely; the other
        // fields are not compared after an error.
        if (test.action == Action::Error) {
            EXPECT_FALSE(info.error.empty());
            continue;
        }
        EXPECT_EQ(info.fileName, test.fileName);
        EXPECT_EQ(info.seed, test.seed);
        // Help and version rows leave the expected list empty although a toolkit option may stand
        // on their command line, as in "-platform offscreen --version", so the list is compared
        // only when the program would run.
        if (test.action == Action::Run) {
            EXPECT_EQ(info.platformArguments, test.platformArguments);
        }
    }
}

TEST(CommandLine, WhetherTheUserChoseTheToolkitsPlatform)
{
    struct Given {
        Arguments arguments;
        bool platform;
    };
    // Being set aside for the toolkit is not enough: -display is, yet it does not answer for
    // "platform". After "--" the same spelling is a file name and does not count either.
    Given const cases[] {
        { { "-platform", "offscreen" }, true },
        { { "--platform=xcb" }, true },
        { { "-display", ":3" }, false },
        { { "--", "-platform" }, false },
        { {}, false },
    };
    for (auto const& test : cases) {
        CommandLineInfo const info = ParseCommandLine(test.arguments, kToolkit);
        EXPECT_EQ(info.PlatformOptionGiven("platform", kToolkit), test.platform) << test.arguments.size();
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndTheToolkitsNote)
{
    std::string const help = CommandLineHelp(kToolkit);
    for (char const* expected : { "--help", "--version", "--seed", "[FILE]", "The toolkit's -platform works." })
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
    // The word occurs in kToolkit's note, so finding it here would mean that help for a syntax
    // without a note still printed one.
    EXPECT_EQ(CommandLineHelp(kWindows).find("toolkit"), std::string::npos);
    EXPECT_EQ(VersionText(), "Tarvik 1.0.0.1");
}

}
}
