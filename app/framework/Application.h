#pragma once

#include "app/framework/ApplicationPeer.h"
#include "app/framework/CommandLine.h"
#include "app/framework/CommandTarget.h"
#include "app/framework/Prompts.h"
#include "app/framework/RecentFileList.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

class DocTemplate;
class Document;
class FrameWindow;

// The application base: settings store, recent-file list, the one document template, the
// command line and the application-wide commands. One object exists at a time. Texts and paths
// UTF-8.
class Application : public CommandTarget {
public:
    Application();
    explicit Application(std::unique_ptr<ApplicationPeer> peer);
    ~Application() override;

    static Application* Instance() { return s_instance; }

    // Chooses the user's language.
    virtual bool InitInstance();
    // Runs the message loop until the main window is gone; the status it ended with.
    int Run();
    // Writes the settings; the result is the process's exit status.
    virtual int ExitInstance();
    // The program's life on `info`: InitInstance, the message loop while it started, then
    // ExitInstance; the process's exit status (1 when the start failed).
    int Main(CommandLineInfo info);

    // The application's name: the settings store's last key.
    std::string AppName() const;
    // The document string's window title, at the head of the frame's caption.
    std::string AppTitle() const;

    ApplicationPeer& Peer() { return *m_peer; }

    void SetCommandLine(CommandLineInfo info) { m_commandLine = std::move(info); }
    CommandLineInfo const& CommandLine() const { return m_commandLine; }

    Prompts& GetPrompts() { return *m_prompts; }
    void SetPrompts(std::unique_ptr<Prompts> prompts) { m_prompts = std::move(prompts); }

    DocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    FrameWindow* MainWindow() const;

    RecentFileList& RecentFiles() { return m_recentFiles; }
    void AddToRecentFileList(std::string const& path);
    int PreviewPages() const { return m_previewPages; }

    Document* OpenDocumentFile(std::string const& path);

    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    void OnAppExit();

protected:
    // The settings store's organisation.
    void SetRegistryKey(std::string_view organisation) { m_organisation = organisation; }
    void SetAppID(std::string_view appId) { m_peer->SetAppID(appId); }
    // Shows the main window, active, drawn at once.
    void ShowMainWindow();
    void LoadStdProfileSettings(int recentFiles);
    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    bool ProcessShellCommand(CommandLineInfo const& info);

private:
    std::unique_ptr<SettingsStore> OpenSettings() const { return m_peer->OpenSettings(m_organisation, AppName()); }
    void WriteRecentFileList() const;
    void RefreshMenus() const;

    static constexpr char kRecentFileSection[] = "Recent File List";
    static constexpr char kRecentFileEntry[] = "File";

    static inline Application* s_instance { nullptr };

    std::unique_ptr<ApplicationPeer> m_peer;
    CommandLineInfo m_commandLine;
    std::unique_ptr<Prompts> m_prompts { std::make_unique<Prompts>() };
    std::string m_organisation;
    RecentFileList m_recentFiles { 4, kRecentFileSection, kRecentFileEntry };
    bool m_profileLoaded { false };
    int m_previewPages { 0 };
    int m_exitCode { 0 };
    std::unique_ptr<DocTemplate> m_docTemplate;
};

}
