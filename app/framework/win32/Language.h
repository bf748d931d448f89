#pragma once

#include "world/Translate.h"

#include <string>
#include <string_view>

namespace tarvik {

// Whether a Windows UI language (a LANGID) reads the texts as written: Chinese, of any region.
bool SpeaksChinese(unsigned short uiLanguage);

// English texts from the table made from the desktop's catalogue, when `chinese` is false;
// the texts as written otherwise. Sets the translator of world/Translate.h for the process.
void InstallLanguage(bool chinese);

// A text of the compiled dialog resources in the user's language: the
// catalogue's entry under `context` for that Chinese text (UTF-8), or the text as it stands.
std::wstring TranslateResourceText(char const* context, std::string_view text);

}
