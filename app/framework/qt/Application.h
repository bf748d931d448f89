#pragma once

#include "app/framework/CommandLine.h"
#include "app/framework/CommandTarget.h"
#include "app/framework/qt/Language.h"
#include "app/framework/Prompts.h"
#include "app/framework/RecentFileList.h"

#include <QIcon>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>
#include <string_view>

namespace tarvik {

class DocTemplate;
class Document;
class FrameWindow;

// The application base: settings store, recent-file list, the one document template, the
// command line and the application-wide commands. One object exists at a time.
class Application : public CommandTarget {
public:
    Application();
    ~Application() override;

    static Application* Instance() { return s_instance; }

    virtual bool InitInstance();
    // Writes the settings; the result is the process's exit status.
    virtual int ExitInstance();

    // The program's texts, the world's and Qt's own in the language chosen for `locale`
    // (ChooseLanguage over the catalogues in res::kTranslationsFolder). Replaces what an earlier
    // call loaded. Where that is not the language of `locale`, it becomes the default locale.
    Language LoadTranslations(QLocale const& locale = QLocale());

    // Qt's own texts (file dialogs and their questions, error reasons) in the language of `locale`,
    // from Qt's catalogues in QtTranslationsPath(). False when there is none for it.
    bool LoadQtTranslations(QLocale const& locale = QLocale());
    static QString QtTranslationsPath();

    // The icon of a resource id, at every size it is kept in.
    static QIcon LoadIcon(int resourceId);

    QString AppName() const;
    QString AppTitle() const;

    void SetCommandLine(CommandLineInfo info) { m_commandLine = std::move(info); }
    CommandLineInfo const& CommandLine() const { return m_commandLine; }

    Prompts& GetPrompts() { return *m_prompts; }
    void SetPrompts(std::unique_ptr<Prompts> prompts) { m_prompts = std::move(prompts); }

    DocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    FrameWindow* MainWindow() const;

    RecentFileList& RecentFiles() { return m_recentFiles; }
    void AddToRecentFileList(QString const& path);
    int PreviewPages() const { return m_previewPages; }

    Document* OpenDocumentFile(QString const& path);

    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    void OnAppExit();

protected:
    // The settings store's organisation, UTF-8.
    void SetRegistryKey(std::string_view organisation);
    // Groups the program's windows under one identifier: on Qt the desktop entry's name, the
    // identifier's first part in lower case ("Tarvik.AppID.NoVersion": tarvik.desktop).
    void SetAppID(std::string_view appId);
    // Shows the main window, active, drawn at once.
    void ShowMainWindow();
    void LoadStdProfileSettings(int recentFiles);
    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    bool ProcessShellCommand(CommandLineInfo const& info);

private:
    // The settings store: the user's native store in a folder named for the program (the
    // organisation names the Windows registry key; settings found under it are moved once).
    std::unique_ptr<QSettings> OpenProfile() const;
    void MoveOldProfile() const;
    void WriteRecentFileList() const;
    void RefreshMenus() const;

    static constexpr char kRecentFileSection[] = "Recent File List";
    static constexpr char kRecentFileEntry[] = "File";

    static inline Application* s_instance { nullptr };

    CommandLineInfo m_commandLine;
    std::unique_ptr<Prompts> m_prompts { std::make_unique<Prompts>() };
    QString m_organisation;
    RecentFileList m_recentFiles { 4, kRecentFileSection, kRecentFileEntry };
    bool m_profileLoaded { false };
    int m_previewPages { 0 };
    std::unique_ptr<DocTemplate> m_docTemplate;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

}
