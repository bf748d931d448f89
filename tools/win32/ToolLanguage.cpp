#include "tools/ToolLanguage.h"

#include "res/English.h"
#include "world/Translate.h"

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tarvik {

namespace {

using Key = std::pair<std::string_view, std::string_view>;

// The English catalogue built into the program, by context and Chinese text.
std::map<Key, std::string_view> const& EnglishByKey()
{
    static std::map<Key, std::string_view> const table = [] {
        std::map<Key, std::string_view> byKey;
        for (auto const& text : res::EnglishTexts())
            byKey.emplace(Key { text.context, text.source }, text.translation);
        return byKey;
    }();
    return table;
}

std::string English(char const* context, char const* source)
{
    auto const& table = EnglishByKey();
    auto const found = table.find(Key { context, source });
    return std::string(found == table.end() ? std::string_view(source) : found->second);
}

}

// As the desktop program decides: the user's interface language, Chinese of any region or not.
void InstallToolLanguage()
{
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE)
        return;
    InstallTranslator(English);
}

}
