#pragma once

namespace tarvik {

// Whether a Windows UI language (a LANGID) reads the texts as written: Chinese, of any region.
bool SpeaksChinese(unsigned short uiLanguage);

// English texts from the table made from the desktop's catalogue, when `chinese` is false;
// the texts as written otherwise. Sets the translator of world/Translate.h for the process.
void InstallLanguage(bool chinese);

}
