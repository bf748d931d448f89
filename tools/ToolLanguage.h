#pragma once

namespace tarvik {

// The tool speaks the desktop's languages through the desktop's catalogues: the texts as written
// in a Chinese locale, English everywhere else (the C locale included, as a terminal expects).
// Installs the world's translator (world/Translate.h) for the whole process.
void InstallToolLanguage();

}
