#pragma once

#include <span>
#include <string_view>

namespace tarvik::res {

// The English catalogue (res/translations/tarvik_en.ts) for the editions without Qt, made at
// build time by scripts/ts-table, sorted by context and source. UTF-8.
struct TranslatedText {
    char const* context;
    char const* source;
    char const* translation;
};

std::span<TranslatedText const> EnglishTexts();

// The English of a Chinese text under its context; the text itself where the catalogue has none.
std::string_view EnglishText(std::string_view context, std::string_view source);

}
