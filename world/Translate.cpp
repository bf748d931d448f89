/*
 * Looks a text up through one process-wide translator, then fills its placeholders in a single
 * left-to-right scan.
 */
#include "Translate.h"

#include <utility>

namespace tarvik {

namespace {

Translator& CurrentTranslator()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static Translator translator;
    return translator;
}

}

void InstallTranslator(Translator translator)
{
    CurrentTranslator() = std::move(translator);
}

std::string Translate(Text text)
{
    auto const& translator = CurrentTranslator();
    return translator ? translator(text.context, text.source) : std::string(text.source);
}

std::string Translate(Text text, std::initializer_list<std::string_view> arguments)
{
    return FillPlaceholders(Translate(text), arguments);
}

std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        char const digit = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        std::size_t const index = static_cast<std::size_t>(digit - '1');
        // For "%2" the index is 1; with one argument that fails the size test, and the percent
        // sign is copied like any other character.
        if (pattern[at] == '%' && digit >= '1' && digit <= '9' && index < arguments.size()) {
            filled += *(arguments.begin() + index);
            ++at;
            continue;
        }
        filled += pattern[at];
    }
    return filled;
}

}
