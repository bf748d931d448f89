/*
 * Chooses the tool's language from the system's preferences through Qt. Chinese leaves the source
 * texts as they are; otherwise the English catalogue is loaded and a lookup function installed
 * over it.
 */
#include "tools/ToolLanguage.h"

#include "res/Resources.h"
#include "world/Translate.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace tarvik {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool WantsChinese()
{
    QLocale const system = QLocale::system();
    if (system.language() == QLocale::C)
        return false;
    // The first Chinese or C entry decides and others are passed over: German before Chinese still
    // gives Chinese.
    for (QString const& tag : system.uiLanguages()) {
        QLocale const candidate(tag);
        if (candidate.language() == QLocale::Chinese)
            return true;
        if (candidate.language() == QLocale::C)
            return false;
    }
    return false;
}

}

void InstallToolLanguage()
{
    if (WantsChinese())
        return;
    auto translator = std::make_shared<QTranslator>();
    QString const file = ToQString(res::kCatalogueName) + QStringLiteral("_en");
    // Without the catalogue no translator is installed.
    if (!translator->load(file, ToQString(res::kTranslationsFolder)))
        return;
    // The captured shared pointer keeps the catalogue alive after this function returns.
    InstallTranslator([translator](char const* context, char const* source) {
        QString const text = translator->translate(context, source);
        // An empty result means no translation, so the source text is shown.
        return text.isEmpty() ? std::string(source) : text.toStdString();
    });
}

}
