#include "app/framework/qt/Language.h"

#include <QTranslator>

namespace tarvik {

namespace {

QLocale const kWritten(QLocale::Chinese, QLocale::China);
QString const kFallback = QStringLiteral("en");

// The catalogue file for a language tag ("de-DE": de_DE, else de), empty when there is none.
QString CatalogueFor(QString const& tag, QString const& folder, QString const& name)
{
    QTranslator probe;
    QString const file = name + QLatin1Char('_') + QString(tag).replace(QLatin1Char('-'), QLatin1Char('_'));
    return probe.load(file, folder) ? probe.filePath() : QString();
}

}

Language ChooseLanguage(QLocale const& locale, QString const& folder, QString const& name)
{
    // As the C library does, a C locale ignores the LANGUAGE list.
    if (locale.language() == QLocale::C)
        return { {}, kWritten };
    for (QString const& tag : locale.uiLanguages()) {
        QLocale const candidate(tag);
        // Our texts are written in simplified characters: Qt's own come from its simplified
        // catalogue too, whatever the variant, so that no dialog mixes two scripts.
        if (candidate.language() == QLocale::Chinese)
            return { {}, kWritten };
        if (candidate.language() == QLocale::C)
            return { {}, kWritten };
        if (QString const catalogue = CatalogueFor(tag, folder, name); !catalogue.isEmpty())
            return { catalogue, candidate };
    }
    // English with the user's own territory where Qt knows one (en_DE's dates), else en_US.
    return { CatalogueFor(kFallback, folder, name), QLocale(QLocale::English, locale.territory()), true };
}

}
