#pragma once

#include <QLocale>
#include <QString>

namespace tarvik {

// The language the program speaks. Its texts are written in Chinese; catalogues named
// <name>_<language>.qm translate them (res/translations/<name>_<language>.ts).
struct Language {
    // The catalogue to load; empty for the texts as written.
    QString catalogue;
    // The language of Qt's own texts (dialog buttons, file dialogs, error reasons, file types,
    // sizes), so that no dialog mixes two languages.
    QLocale qtLocale;
    // No catalogue matched the user's languages: English stands in for them.
    bool fallback { false };
};

// Chooses from the user's languages in their order of preference: the texts as written for
// Chinese and for the C/POSIX locale (no language chosen), the first language with a catalogue in
// `folder`, else English.
Language ChooseLanguage(QLocale const& locale, QString const& folder, QString const& name);

}
