#include "app/framework/qt/Application.h"

#include "app/framework/qt/FrameWidget.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "world/Translate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>

#include <clocale>
#include <langinfo.h>
#include <string_view>

namespace tarvik {

namespace {

QString const kQtCatalogue = QStringLiteral("qtbase");

// `translator` in place of the one installed in `installed`, if any; none when null.
void Replace(std::unique_ptr<QTranslator>& installed, std::unique_ptr<QTranslator> translator)
{
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed = std::move(translator);
    if (installed)
        QCoreApplication::installTranslator(installed.get());
}

// The C library words some error reasons itself (an unusual failure to save): they follow the
// language shown where the C library has it. English is its own; Chinese for the C locale only
// where the system has the locale, and only with UTF-8 characters to show it in.
// Traditional Chinese (zh_TW, zh_HK) gets the simplified reasons too, as it gets our texts and
// Qt's, so that no box mixes two scripts.
void MatchCLibraryMessages(Language const& language, QLocale const& locale)
{
    bool const otherChinese = locale.language() == QLocale::Chinese && locale.script() != QLocale::SimplifiedHanScript;
    if (language.fallback)
        std::setlocale(LC_MESSAGES, "C");
    else if ((locale.language() == QLocale::C || otherChinese) && std::string_view(nl_langinfo(CODESET)) == "UTF-8")
        std::setlocale(LC_MESSAGES, "zh_CN.UTF-8");
}

// The user's native settings in a folder of their own, a section a group, written when they go.
class OwnSettings final : public SettingsStore {
public:
    OwnSettings(QString const& organisation, QString const& application)
        : m_settings(QSettings::NativeFormat, QSettings::UserScope, organisation, application)
    {
    }

    std::optional<std::string> GetString(std::string const& section, std::string const& entry) const override
    {
        QVariant const value = m_settings.value(KeyOf(section, entry));
        return value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt;
    }
    void WriteString(std::string const& section, std::string const& entry, std::string const& value) override
    {
        m_settings.setValue(KeyOf(section, entry), QString::fromStdString(value));
    }
    void RemoveEntry(std::string const& section, std::string const& entry) override
    {
        m_settings.remove(KeyOf(section, entry));
    }

private:
    static QString KeyOf(std::string const& section, std::string const& entry)
    {
        return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
    }

    QSettings m_settings;
};

}

std::unique_ptr<ApplicationPeer> MakeApplicationPeer()
{
    return std::make_unique<QtApplication>();
}

QtApplication::~QtApplication()
{
    InstallTranslator({});
    Replace(m_translator, nullptr);
    Replace(m_qtTranslator, nullptr);
}

void QtApplication::Start()
{
    QApplication::setWindowIcon(LoadIcon(IDR_MAINFRAME));
    LoadTranslations();
}

// On Qt the desktop entry's name: the identifier's first part in lower case
// ("Tarvik.AppID.NoVersion": tarvik.desktop).
void QtApplication::SetAppID(std::string_view appId)
{
    QGuiApplication::setDesktopFileName(QString::fromUtf8(appId.substr(0, appId.find('.'))).toLower());
}

// The registry key's name is Windows's; on the desktop the settings folder is named for the
// program (~/.config/Tarvik/Tarvik.conf), plain ASCII whatever the key's name.
std::unique_ptr<SettingsStore> QtApplication::OpenSettings(std::string const&, std::string const& application)
{
    return std::make_unique<OwnSettings>(QString::fromUtf8(application), QString::fromUtf8(application));
}

// Settings written under the key's name by earlier versions move once to the program's folder;
// the old file goes only once its contents are safely in the new one.
void QtApplication::MoveOldSettings(std::string const& organisation, std::string const& application)
{
    if (organisation.empty() || organisation == application)
        return;
    QString const name = QString::fromUtf8(application);
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(organisation), name);
    QString const oldFile = old.fileName();
    if (!QFileInfo::exists(oldFile))
        return;
    QSettings profile(QSettings::NativeFormat, QSettings::UserScope, name, name);
    if (profile.allKeys().isEmpty()) {
        for (QString const& key : old.allKeys())
            profile.setValue(key, old.value(key));
    }
    profile.sync();
    if (profile.status() != QSettings::NoError)
        return;
    QFile::remove(oldFile);
    QDir().rmdir(QFileInfo(oldFile).path());
}

int QtApplication::Run()
{
    return QApplication::exec();
}

void QtApplication::ShowMainWindow(FrameWindow& frame)
{
    FrameWidget* widget = WidgetOf(&frame);
    widget->show();
    widget->activateWindow();
    widget->repaint();
}

void QtApplication::CloseMainWindow(FrameWindow& frame)
{
    WidgetOf(&frame)->close();
}

Language QtApplication::LoadTranslations(QLocale const& locale)
{
    Language const language = ChooseLanguage(locale, QString::fromUtf8(res::kTranslationsFolder), QString::fromUtf8(res::kCatalogueName));
    auto translator = std::make_unique<QTranslator>();
    bool const loaded = !language.catalogue.isEmpty() && translator->load(language.catalogue);
    Replace(m_translator, loaded ? std::move(translator) : nullptr);
    // Qt's dialogs speak the same language as ours, down to the file types they list, in the
    // same script (zh_TW and zh_HK take zh_CN's, as our texts are simplified).
    if (language.qtLocale != locale)
        QLocale::setDefault(language.qtLocale);
    LoadQtTranslations(language.qtLocale);
    // The world's texts, and the framework's, come from the same catalogues.
    InstallTranslator([](char const* context, char const* source) {
        return QCoreApplication::translate(context, source).toStdString();
    });
    MatchCLibraryMessages(language, locale);
    return language;
}

QString QtApplication::QtTranslationsPath()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtApplication::LoadQtTranslations(QLocale const& locale)
{
    auto translator = std::make_unique<QTranslator>();
    bool const loaded = translator->load(locale, kQtCatalogue, QStringLiteral("_"), QtTranslationsPath());
    Replace(m_qtTranslator, loaded ? std::move(translator) : nullptr);
    return loaded;
}

QIcon QtApplication::LoadIcon(int resourceId)
{
    QIcon icon;
    if (resourceId != IDR_MAINFRAME)
        return icon;
    for (int size : res::kIconSizes)
        icon.addFile(QString::fromUtf8(res::kIconResource).arg(size), QSize(size, size));
    return icon;
}

}
