#include "app/framework/qt/Application.h"

#include "app/framework/DocTemplate.h"
#include "app/framework/qt/Document.h"
#include "app/framework/qt/FileNames.h"
#include "app/framework/qt/FrameWidget.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "world/Translate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <clocale>
#include <langinfo.h>
#include <string_view>

namespace tarvik {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString const kSettingsSection = QStringLiteral("Settings");
QString const kPreviewPages = QStringLiteral("PreviewPages");
QString const kQtCatalogue = QStringLiteral("qtbase");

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

}

Application::Application()
{
    s_instance = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    for (int index = 0; index < 16; ++index) {
        MapCommand(ID_FILE_MRU_FILE1 + index, [this, index] { OnOpenRecentFile(index); },
            [this, index] { return index < m_recentFiles.Count(); });
    }
}

Application::~Application()
{
    m_docTemplate.reset();
    InstallTranslator({});
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (s_instance == this)
        s_instance = nullptr;
}

bool Application::InitInstance()
{
    QApplication::setWindowIcon(LoadIcon(IDR_MAINFRAME));
    LoadTranslations();
    return true;
}

void Application::SetRegistryKey(std::string_view organisation)
{
    m_organisation = QString::fromUtf8(organisation.data(), static_cast<qsizetype>(organisation.size()));
}

void Application::SetAppID(std::string_view appId)
{
    std::string_view const first = appId.substr(0, appId.find('.'));
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size())).toLower());
}

void Application::ShowMainWindow()
{
    FrameWidget* frame = WidgetOf(MainWindow());
    frame->show();
    frame->activateWindow();
    frame->repaint();
}

Language Application::LoadTranslations(QLocale const& locale)
{
    Language const language = ChooseLanguage(locale, ToQString(res::kTranslationsFolder), ToQString(res::kCatalogueName));
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (!language.catalogue.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(language.catalogue)) {
            m_translator = std::move(translator);
            QCoreApplication::installTranslator(m_translator.get());
        }
    }
    // Qt's dialogs speak the same language as ours, down to the file types they list, in the
    // same script (zh_TW and zh_HK take zh_CN's, as our texts are simplified).
    if (language.qtLocale != locale)
        QLocale::setDefault(language.qtLocale);
    LoadQtTranslations(language.qtLocale);
    // The world's texts come from the same catalogues.
    InstallTranslator([](char const* context, char const* source) {
        return QCoreApplication::translate(context, source).toStdString();
    });
    MatchCLibraryMessages(language, locale);
    return language;
}

QString Application::QtTranslationsPath()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool Application::LoadQtTranslations(QLocale const& locale)
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, kQtCatalogue, QStringLiteral("_"), QtTranslationsPath()))
        return false;
    m_qtTranslator = std::move(translator);
    QCoreApplication::installTranslator(m_qtTranslator.get());
    return true;
}

int Application::ExitInstance()
{
    if (m_profileLoaded) {
        WriteRecentFileList();
        if (m_previewPages != 0) {
            auto profile = OpenProfile();
            profile->setValue(kSettingsSection + QLatin1Char('/') + kPreviewPages, m_previewPages);
        }
    }
    return 0;
}

QIcon Application::LoadIcon(int resourceId)
{
    QIcon icon;
    if (resourceId != IDR_MAINFRAME)
        return icon;
    for (int size : res::kIconSizes)
        icon.addFile(ToQString(res::kIconResource).arg(size), QSize(size, size));
    return icon;
}

QString Application::AppName() const
{
    return ToQString(res::LoadText(IDS_APP_TITLE));
}

QString Application::AppTitle() const
{
    int const id = m_docTemplate ? m_docTemplate->ResourceId() : IDR_MAINFRAME;
    QString const title = ToQString(res::DocStringField(res::LoadText(id), res::kDocWindowTitle));
    return title.isEmpty() ? AppName() : title;
}

FrameWindow* Application::MainWindow() const
{
    return m_docTemplate ? m_docTemplate->GetFrame() : nullptr;
}

// The registry key's name is Windows's; on the desktop the settings folder is named for the
// program (~/.config/Tarvik/Tarvik.conf), plain ASCII whatever the key's name.
std::unique_ptr<QSettings> Application::OpenProfile() const
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, AppName(), AppName());
}

// Settings written under the key's name by earlier versions move once to the program's folder;
// the old file goes only once its contents are safely in the new one.
void Application::MoveOldProfile() const
{
    if (m_organisation.isEmpty() || m_organisation == AppName())
        return;
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, m_organisation, AppName());
    QString const oldFile = old.fileName();
    if (!QFileInfo::exists(oldFile))
        return;
    auto profile = OpenProfile();
    if (profile->allKeys().isEmpty()) {
        for (QString const& key : old.allKeys())
            profile->setValue(key, old.value(key));
    }
    profile->sync();
    if (profile->status() != QSettings::NoError)
        return;
    QFile::remove(oldFile);
    QDir().rmdir(QFileInfo(oldFile).path());
}

void Application::LoadStdProfileSettings(int recentFiles)
{
    MoveOldProfile();
    m_recentFiles = RecentFileList(recentFiles, kRecentFileSection, kRecentFileEntry);
    auto profile = OpenProfile();
    m_recentFiles.ReadList(QtSettingsStore(*profile));
    m_previewPages = profile->value(kSettingsSection + QLatin1Char('/') + kPreviewPages, 0).toInt();
    m_profileLoaded = true;
}

void Application::WriteRecentFileList() const
{
    auto profile = OpenProfile();
    QtSettingsStore store(*profile);
    m_recentFiles.WriteList(store);
    profile->sync();
}

void Application::RefreshMenus() const
{
    if (auto* frame = MainWindow())
        frame->UpdateMenus();
}

void Application::AddToRecentFileList(QString const& path)
{
    if (!m_profileLoaded)
        return;
    m_recentFiles.Add(path.toStdString());
    // Written at once, so that a crash loses nothing.
    WriteRecentFileList();
    RefreshMenus();
}

void Application::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    m_docTemplate = std::move(docTemplate);
}

bool Application::ProcessShellCommand(CommandLineInfo const& info)
{
    if (!m_docTemplate)
        return false;
    return m_docTemplate->OpenDocumentFile(info.fileName) != nullptr && MainWindow() != nullptr;
}

Document* Application::OpenDocumentFile(QString const& path)
{
    return m_docTemplate ? m_docTemplate->OpenDocumentFile(path.toStdString()) : nullptr;
}

void Application::OnFileNew()
{
    OpenDocumentFile(QString());
}

void Application::OnFileOpen()
{
    QString const path = QString::fromStdString(m_prompts->AskOpenFileName());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void Application::OnOpenRecentFile(int index)
{
    if (index >= m_recentFiles.Count())
        return;
    QString const path = QString::fromStdString(m_recentFiles.At(index));
    if (!OpenDocumentFile(path)) {
        // The user has been told why; the file leaves the list.
        m_recentFiles.Remove(index);
        WriteRecentFileList();
        RefreshMenus();
    }
}

void Application::OnAppExit()
{
    if (auto* frame = WidgetOf(MainWindow()))
        frame->close();
}

}
