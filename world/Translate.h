#pragma once

// The user's language for the texts of world/ and scene/, without tying them to a platform.
//
// A text is marked where it is written, with its context and its Chinese source text:
//
//     std::string message = Translate(TARVIK_TEXT("World", "找不到……"));
//     std::string line = Translate(TARVIK_TEXT("World", "“%1”不完整……"), { fileName, row });
//
// Each front end installs one translator at start-up, before the first text is shown:
//   - the desktop one that asks Qt's catalogues (res/translations/tarvik_*.ts),
//   - the web page one that looks the text up in the page's table, Windows one from its table.
// Without one, every text stays as written (the tools and the tests rely on that).
//
// The catalogues are made by Qt's lupdate, which finds the texts by the marker macro: it is told
// `-tr-function-alias QT_TRANSLATE_NOOP+=TARVIK_TEXT` (see scripts/update-translations). So the
// context and the source must be string literals inside the macro's parentheses, and a text with
// numbers or names is a template with %1, %2, ... filled in after translation, never pieces glued
// together: a translation may move the placeholders.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvik {

// A marked text: the context groups related texts for translators, the source is the text as
// written. Both are UTF-8 and NUL-terminated (they come from literals).
struct Text {
    char const* context;
    char const* source;
};

#define TARVIK_TEXT(context, source) (::tarvik::Text { context, source })

// Returns the text in the user's language (UTF-8); the source when it has no translation.
using Translator = std::function<std::string(char const* context, char const* source)>;

// Replaces the translator for the whole process; an empty one restores the texts as written.
// Not synchronised: install it before any thread translates.
void InstallTranslator(Translator translator);

// The text in the user's language.
std::string Translate(Text text);

// The same with %1 .. %9 replaced by the arguments in one pass (an argument's own "%2" stays as it
// is). A placeholder without an argument stays in the text.
std::string Translate(Text text, std::initializer_list<std::string_view> arguments);

// Fills a template as Translate does, without translating it.
std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}
