/*
 * Turns the program's arguments into a CommandLineInfo and supplies the help, version and error
 * texts. ParseCommandLine goes through the arguments once, sorting them into toolkit options, the
 * program's own options and files; the first one it cannot read ends the parse through Failure.
 * What varies by platform, such as slash options and extra notes, comes in through
 * CommandLineSyntax. Errors carry a fault code and subject besides the English text, from which
 * UsersError makes the translated message.
 */
#include "app/framework/CommandLine.h"

#include "res/Version.h"
#include "world/Translate.h"

#include <charconv>

namespace tarvik {

namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kSeed = "--seed";
constexpr std::uint64_t kLargestSeed = 0xFFFFFFFFull;

// The toolkit's option an argument starts, if any, and whether its value is in the same argument.
std::optional<std::pair<PlatformOption, bool>> PlatformOptionOf(std::string_view argument, CommandLineSyntax const& syntax)
{
    if (!argument.starts_with('-') || argument == kEndOfOptions)
        return std::nullopt;
    // One or two dashes are equal here: "-name=x" and "--name=x" both give the name "name" with
    // its value inline.
    std::string_view name = argument.substr(argument.starts_with(kEndOfOptions) ? 2 : 1);
    std::size_t const equals = name.find('=');
    bool const valueInline = equals != std::string_view::npos;
    if (valueInline)
        name = name.substr(0, equals);
    for (auto const& option : syntax.platformOptions) {
        // An option that takes no value does not match when written with "=", so it is later
        // refused as unknown.
        if (name == option.name && (option.takesValue || !valueInline))
            return std::pair { option, valueInline };
    }
    return std::nullopt;
}

// Reads plain decimal digits that must fill the whole text: "42" gives 42, while "", "-1", "+1", "
// 1" and "12x" give nothing.
std::optional<std::uint32_t> SeedOf(std::string_view text)
{
    // Parsed in 64 bits so that 4294967296 is read in full and refused by the range test, not cut
    // down to 0.
    std::uint64_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size() || value > kLargestSeed)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool IsOption(std::string_view argument, CommandLineSyntax const& syntax)
{
    // A lone "-" is not an option and counts as a file name. "/name" is an option only under slash
    // syntax; elsewhere it is a path.
    return argument.size() > 1 && (argument[0] == '-' || (syntax.slashOptions && argument[0] == '/'));
}

using Fault = CommandLineInfo::Fault;

CommandLineInfo Failure(Fault fault, std::string subject)
{
    // Starts from a fresh result, so a seed or toolkit arguments read before the fault are not
    // passed on.
    CommandLineInfo info;
    info.action = CommandLineInfo::Action::Error;
    info.fault = fault;
    info.faultSubject = std::move(subject);
    // A new fault needs a case here and one in UsersError, or its message stays empty.
    switch (fault) {
    case Fault::UnknownOption:
        info.error = "Unknown option '" + info.faultSubject + "'.";
        break;
    case Fault::MissingSeed:
        info.error = "Missing value after '" + info.faultSubject + "'.";
        break;
    case Fault::BadSeed:
        info.error = "--seed takes a whole number from 0 to 4294967295, not '" + info.faultSubject + "'.";
        break;
    case Fault::TooManyFiles:
        info.error = "Only one file can be opened; got " + info.faultSubject + ".";
        break;
    case Fault::None:
        break;
    }
    return info;
}

}

bool CommandLineInfo::PlatformOptionGiven(std::string_view name, CommandLineSyntax const& syntax) const
{
    for (auto const& argument : platformArguments) {
        // Arguments are stored as typed, so each is parsed again to compare its bare name, without
        // dashes or inline value.
        auto const option = PlatformOptionOf(argument, syntax);
        if (option && option->first.name == name)
            return true;
    }
    return false;
}

CommandLineInfo ParseCommandLine(std::vector<std::string> const& arguments, CommandLineSyntax const& syntax)
{
    CommandLineInfo info;
    std::vector<std::string> files;
    bool options = true;
    bool help = false;
    bool version = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string const& argument = arguments[index];
        // After "--" everything is a file, even "--seed" or "--help".
        if (!options) {
            files.push_back(argument);
            continue;
        }
        if (argument == kEndOfOptions) {
            options = false;
            continue;
        }
        // Toolkit options are tried first, so one that shares a name with the program's own takes
        // the argument.
        if (auto const option = PlatformOptionOf(argument, syntax)) {
            info.platformArguments.push_back(argument);
            // A separate value is taken along unread, so that it is not mistaken for a file or an
            // unknown option. If the option comes last, it is passed on without a value.
            if (option->first.takesValue && !option->second && index + 1 < arguments.size())
                info.platformArguments.push_back(arguments[++index]);
            continue;
        }
        if (argument == kSeed || argument.starts_with(std::string(kSeed) + "=")) {
            std::string value;
            if (argument == kSeed) {
                // "--seed" at the very end lacks its value, whereas "--seed=" has an empty one and
                // is reported as a bad seed.
                if (index + 1 == arguments.size())
                    return Failure(Fault::MissingSeed, std::string(kSeed));
                // The next argument is the value whatever it looks like, so "--seed --help" is a
                // bad seed and not a call for help.
                value = arguments[++index];
            } else {
                // Skips the name and the equals sign: for "--seed=42" that is 7 characters,
                // leaving "42".
                value = argument.substr(kSeed.size() + 1);
            }
            // When the option is repeated, the last seed counts, but each must be valid.
            info.seed = SeedOf(value);
            if (!info.seed)
                return Failure(Fault::BadSeed, value);
            continue;
        }
        // "/?" is how Windows' programs are asked for their usage.
        if (argument == "-h" || argument == "--help" || (syntax.slashOptions && argument == "/?")) {
            help = true;
            continue;
        }
        if (argument == "-v" || argument == "--version") {
            version = true;
            continue;
        }
        // Every known option has been dealt with above, so whatever still looks like one is
        // refused.
        if (IsOption(argument, syntax))
            return Failure(Fault::UnknownOption, argument);
        files.push_back(argument);
    }
    // Help and version answer whatever else was asked, as long as it could be read.
    if (help) {
        // Help comes before version, and both before the file count, so "a b --help" shows the
        // help and not an error.
        info.action = CommandLineInfo::Action::ShowHelp;
        return info;
    }
    if (version) {
        info.action = CommandLineInfo::Action::ShowVersion;
        return info;
    }
    // The subject is the number of files and not their names: "a b c" reports 3.
    if (files.size() > 1)
        return Failure(Fault::TooManyFiles, std::to_string(files.size()));
    if (!files.empty())
        info.fileName = files.front();
    return info;
}

std::string CommandLineHelp(CommandLineSyntax const& syntax)
{
    std::string text = "Usage: tarvik [options] [FILE]\n"
                       "Shows and animates the best strategy of a one-dimensional bean-collecting game.\n"
                       "Reads solution.txt from the current folder";
    // The note continues the sentence begun above, so it must bring its own full stop and line
    // end; without one, they are added here.
    text.append(syntax.tableNote.empty() ? std::string_view(".\n") : syntax.tableNote);
    text += "Mouse: drag the beans and kovra; click Go, Stop, + and -. Keys: Tab, Shift+Tab, Up and\n"
            "Down pick a bean or kovra, Left and Right move it (Shift: ten), Home and End; Space or\n"
            "Enter for Go and Stop; + and - for the speed; F1 shows the help again; Alt+F4 quits.\n";
    for (std::string_view note : { syntax.languageNote, syntax.platformNote }) {
        // Empty notes are skipped so that they leave no blank line in the text.
        if (!note.empty())
            text.append(note).append("\n");
    }
    text += "\n"
            "Options:\n"
            "  -h, --help     Show this help and exit.\n"
            "  -v, --version  Show the version and exit.\n"
            "  --seed <N>     Place the beans from seed N instead of the clock, for a reproducible session.\n"
            "\n"
            "Arguments:\n"
            "  [FILE]         A file to open as the document.\n";
    return text;
}

std::string VersionText()
{
    // The two join as adjacent literals, so the macro must expand to a string literal.
    return "Tarvik " TARVIK_VERSION_TEXT;
}

std::string UsersError(CommandLineInfo const& info)
{
    // A view into `info`, used up before this function returns; it replaces %1 in the translated
    // texts.
    std::string_view const subject = info.faultSubject;
    switch (info.fault) {
    case Fault::UnknownOption:
        return Translate(TARVIK_TEXT("CommandLine", "无法识别的选项“%1”。"), { subject });
    case Fault::MissingSeed:
        return Translate(TARVIK_TEXT("CommandLine", "“%1”后面缺少数值。"), { subject });
    case Fault::BadSeed:
        return Translate(TARVIK_TEXT("CommandLine", "--seed 需要 0 到 4294967295 之间的整数，而不是“%1”。"), { subject });
    case Fault::TooManyFiles:
        return Translate(TARVIK_TEXT("CommandLine", "只能打开一个文件，却给出了 %1 个。"), { subject });
    case Fault::None:
        break;
    }
    // Reached without a known fault: the English text is returned as it stands, and it is empty
    // after a successful parse.
    return info.error;
}

}
