/*
 * Lays out the help text in two columns, names on the left and wrapped descriptions on the right.
 * The overrides for options and subcommands build both parts and pass them to one shared routine,
 * while the description and footer are wrapped over the full width. All wrapping goes through
 * WrapText, which tracks the current column so that text can begin partway along a line.
 */
#include "tools/HelpFormatter.h"

#include <sstream>

namespace tarvik {

namespace {

// Where the descriptions begin.
constexpr std::size_t kNameColumn = 26;

// The parser adds the description of each check to the type name after a colon.
std::string Metavariable(CLI::Option const* option)
{
    std::string name = option->get_type_name();
    // Without a colon, find gives npos and the whole name is kept.
    name = name.substr(0, name.find(':'));
    if (name == "INT" || name == "UINT")
        return "N";
    if (name == "FLOAT")
        return "X";
    return name;
}

// A list default ("[225,675]") as it would be typed ("225 675").
std::string DefaultText(std::string text)
{
    // The size check keeps a lone bracket from counting as both ends.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
        for (char& c : text) {
            if (c == ',')
                c = ' ';
        }
    }
    return text;
}

std::string Entry(std::string const& left, std::string const& description)
{
    std::string line = "  " + left;
    if (description.empty())
        return line + "\n";
    // Leaves at least two spaces before the description: a name of 22 characters makes a line of
    // 24 and stays, one of 23 pushes the description to the next line.
    if (line.size() + 1 >= kNameColumn)
        line += "\n" + std::string(kNameColumn, ' ');
    else
        line += std::string(kNameColumn - line.size(), ' ');
    return line + WrapText(description, kNameColumn, kNameColumn, kHelpColumns) + "\n";
}

}

std::string WrapText(std::string const& text, std::size_t firstColumn, std::size_t indent, std::size_t columns)
{
    std::string wrapped;
    std::size_t column = firstColumn;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    // Line breaks already in the text are kept; each later paragraph starts at the indent.
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) {
            wrapped += "\n" + std::string(indent, ' ');
            column = indent;
        }
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        bool firstWord = true;
        while (words >> word) {
            // The 1 is the space before the word: with 80 columns and column 74, five letters
            // still fit and six wrap. The first word is never wrapped, so an overlong one runs
            // past the edge instead of leaving an empty line.
            if (!firstWord && column + 1 + word.size() > columns) {
                wrapped += "\n" + std::string(indent, ' ');
                column = indent;
            } else if (!firstWord) {
                wrapped += ' ';
                ++column;
            }
            wrapped += word;
            column += word.size();
            firstWord = false;
        }
    }
    return wrapped;
}

HelpFormatter::HelpFormatter()
{
    column_width(kNameColumn);
}

std::string HelpFormatter::make_option(CLI::Option const* option, bool isPositional) const
{
    std::string left = isPositional ? option->get_name(true, false) : option->get_name(false, true);
    // A type size of 0 marks a flag, which gets neither a metavariable nor a default.
    bool const takesValue = option->get_type_size() != 0;
    if (!isPositional && takesValue)
        left += " " + Metavariable(option);
    std::string description = option->get_description();
    if (takesValue && !option->get_default_str().empty())
        description += " (default: " + DefaultText(option->get_default_str()) + ")";
    if (option->get_required())
        description += " (required)";
    return Entry(left, description);
}

std::string HelpFormatter::make_subcommand(CLI::App const* command) const
{
    return Entry(command->get_display_name(true), command->get_description());
}

std::string HelpFormatter::make_description(CLI::App const* app) const
{
    std::string const description = app->get_description();
    return description.empty() ? std::string() : WrapText(description, 0, 0, kHelpColumns) + "\n";
}

std::string HelpFormatter::make_footer(CLI::App const* app) const
{
    std::string const footer = app->get_footer();
    return footer.empty() ? std::string() : WrapText(footer, 0, 0, kHelpColumns) + "\n";
}

}
