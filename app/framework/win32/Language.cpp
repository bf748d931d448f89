#include "app/framework/win32/Language.h"

#include "app/framework/win32/Unicode.h"
#include "res/English.h"

#include <windows.h>

namespace tarvik {

bool SpeaksChinese(unsigned short uiLanguage)
{
    return PRIMARYLANGID(uiLanguage) == LANG_CHINESE;
}

void InstallLanguage(bool chinese)
{
    if (chinese)
        InstallTranslator({});
    else
        InstallTranslator([](char const* context, char const* source) { return std::string(res::EnglishText(context, source)); });
}

std::wstring TranslateResourceText(char const* context, std::string_view text)
{
    return Widen(Translate(Text { context, std::string(text).c_str() }));
}

}
