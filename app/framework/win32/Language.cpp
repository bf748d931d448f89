/*
 * Installs either an empty translator or one that looks texts up in the English table; comparing
 * only the primary language id ignores the region.
 */
#include "app/framework/win32/Language.h"

#include "res/English.h"
#include "world/Translate.h"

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

}
