#pragma once

#include <CLI/CLI.hpp>

namespace tarvik {

// Help in plain words for people and for help2man: each option with its metavariable (FILE,
// A B, MODE, N), its default and whether it is required in words, the parser's type and check
// descriptions left out (the option's own description says what it takes), every line wrapped
// within kHelpColumns.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();

    std::string make_option(CLI::Option const* option, bool isPositional) const override;
    std::string make_subcommand(CLI::App const* command) const override;
    std::string make_description(CLI::App const* app) const override;
    std::string make_footer(CLI::App const* app) const override;
};

inline constexpr std::size_t kHelpColumns = 100;

// `text` wrapped at spaces within `columns`, every line after the first indented by `indent`
// spaces; line feeds in `text` are kept.
std::string WrapText(std::string const& text, std::size_t firstColumn, std::size_t indent, std::size_t columns);

}
