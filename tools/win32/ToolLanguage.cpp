#include "tools/ToolLanguage.h"

#include "res/English.h"
#include "world/Translate.h"

#include <windows.h>

#include <string>

namespace tarvik {

// As the desktop program decides: the user's display language, Chinese of any region or not;
// English from the catalogue built into the program.
void InstallToolLanguage()
{
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE)
        return;
    InstallTranslator([](char const* context, char const* source) { return std::string(res::EnglishText(context, source)); });
}

}
