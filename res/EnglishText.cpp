/*
 * Finds English texts through a map that the first call builds from the whole catalogue.
 */
#include "res/English.h"

#include <map>
#include <utility>

namespace tarvik::res {

std::string_view EnglishText(std::string_view context, std::string_view source)
{
    using Key = std::pair<std::string_view, std::string_view>;
    // Keys and values are views, so the catalogue's strings must outlive the map. For a repeated
    // key emplace keeps the first entry.
    static std::map<Key, std::string_view> const byKey = [] {
        std::map<Key, std::string_view> table;
        for (TranslatedText const& text : EnglishTexts())
            table.emplace(Key { text.context, text.source }, text.translation);
        return table;
    }();
    auto const found = byKey.find(Key { context, source });
    return found == byKey.end() ? source : found->second;
}

}
