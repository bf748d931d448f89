#include "app/framework/win32/Language.h"

#include "app/framework/win32/Unicode.h"
#include "res/English.h"

#include <windows.h>

#include <map>
#include <utility>

namespace tarvik {

namespace {

using Key = std::pair<std::string_view, std::string_view>;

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

bool SpeaksChinese(unsigned short uiLanguage)
{
    return PRIMARYLANGID(uiLanguage) == LANG_CHINESE;
}

void InstallLanguage(bool chinese)
{
    if (chinese)
        InstallTranslator({});
    else
        InstallTranslator(English);
}

std::wstring Tr(Text text, std::initializer_list<std::string_view> arguments)
{
    return Widen(Translate(text, arguments));
}

std::wstring TranslateResourceText(char const* context, std::wstring const& text)
{
    std::string const source = Narrow(text);
    return Widen(Translate(Text { context, source.c_str() }));
}

}
