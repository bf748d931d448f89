#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// An option of the platform's toolkit (Qt's -platform, -style, ...), set aside for the toolkit:
// given with one dash or two, its value as the next argument or after "=".
struct PlatformOption {
    std::string_view name;
    bool takesValue;
};

// How command lines are written on a platform.
struct CommandLineSyntax {
    std::span<PlatformOption const> platformOptions {};
    // Windows' programs also take options after "/"; elsewhere "/x" is a path.
    bool slashOptions { false };
    // Sentences for the help text: where the table comes from when no file is named, which
    // language the texts take, and the toolkit's own options (each may be empty).
    std::string_view tableNote {};
    std::string_view languageNote {};
    std::string_view platformNote {};
};

// How this edition's command line is written (defined by each platform).
CommandLineSyntax const& PlatformCommandLine();

// What the program was asked to do on its command line: nothing (a new document), a file to
// open, --seed N for a reproducible session, or its help or version. Texts UTF-8.
struct CommandLineInfo {
    enum class Action { Run, ShowHelp, ShowVersion, Error };

    Action action { Action::Run };
    std::string fileName;
    std::optional<std::uint32_t> seed;
    // The toolkit's options as given, values included, for the toolkit to act on.
    std::vector<std::string> platformArguments;
    // What was wrong, in English, and which kind of fault with its subject (the option, the
    // value, the count of files), for a front end that tells it in the user's language.
    enum class Fault { None, UnknownOption, MissingSeed, BadSeed, TooManyFiles };
    std::string error;
    Fault fault { Fault::None };
    std::string faultSubject;

    // Whether the toolkit's option `name` is among platformArguments.
    bool PlatformOptionGiven(std::string_view name, CommandLineSyntax const& syntax) const;
};

// `arguments` without the program name. Never exits; the caller acts on `action`.
CommandLineInfo ParseCommandLine(std::vector<std::string> const& arguments,
    CommandLineSyntax const& syntax = PlatformCommandLine());

// What was wrong with the command line, in the user's language (the translator installed); the
// catalogue's English for each fault is the parser's own sentence (`error`).
std::string UsersError(CommandLineInfo const& info);

// What --help prints.
std::string CommandLineHelp(CommandLineSyntax const& syntax = PlatformCommandLine());
std::string VersionText();

}
