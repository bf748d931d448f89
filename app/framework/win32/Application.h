#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/CommandLine.h"
#include "app/framework/win32/Handles.h"
#include "app/framework/win32/Profile.h"
#include "app/framework/Prompts.h"
#include "app/framework/RecentFileList.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

class DocTemplate;
class Document;
class FrameWindow;

// The application base: settings store, recent-file list, the one document template, the command
// line, the message loop and the application-wide commands. One object exists at a time.
class Application : public CommandTarget {
public:
    Application();
    ~Application() override;

    static Application* Instance() { return s_instance; }

    // Chooses the user's language (InstallLanguage): Chinese for a Chinese UI language, else English.
    virtual bool InitInstance();
    // Runs the message loop until the frame is gone; the status it ended with.
    int Run();
    // Writes the settings; the result is the process's exit status.
    virtual int ExitInstance();

    // String 57344, the application's name: the last key of the settings store.
    std::wstring AppName() const;
    // The document string's window title, at the head of the frame's caption.
    std::wstring AppTitle() const;

    void SetCommandLine(CommandLineInfo info) { m_commandLine = std::move(info); }
    CommandLineInfo const& CommandLine() const { return m_commandLine; }

    Prompts& GetPrompts() { return *m_prompts; }
    void SetPrompts(std::unique_ptr<Prompts> prompts) { m_prompts = std::move(prompts); }

    DocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    FrameWindow* MainWindow() const;
    WindowHandle MainWindowHandle() const;

    RecentFileList& RecentFiles() { return m_recentFiles; }
    void AddToRecentFileList(std::wstring const& path);
    int PreviewPages() const { return m_previewPages; }

    Document* OpenDocumentFile(std::wstring const& path);

    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    void OnAppExit();

protected:
    // The settings store's organisation, UTF-8.
    void SetRegistryKey(std::string_view organisation);
    // Groups the program's windows on the taskbar under `appId`, where the shell knows such ids.
    void SetAppID(std::string_view appId);
    // Shows the main window and draws it at once.
    void ShowMainWindow();
    void LoadStdProfileSettings(int recentFiles);
    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    bool ProcessShellCommand(CommandLineInfo const& info);

private:
    Profile OpenProfile() const { return Profile(m_organisation, AppName()); }
    void WriteRecentFileList() const;
    void RefreshMenus() const;

    static constexpr char kRecentFileSection[] = "Recent File List";
    static constexpr char kRecentFileEntry[] = "File";

    static inline Application* s_instance { nullptr };

    CommandLineInfo m_commandLine;
    std::unique_ptr<Prompts> m_prompts { std::make_unique<Prompts>() };
    std::wstring m_organisation;
    RecentFileList m_recentFiles { 4, kRecentFileSection, kRecentFileEntry };
    bool m_profileLoaded { false };
    int m_previewPages { 0 };
    int m_exitCode { 0 };
    std::unique_ptr<DocTemplate> m_docTemplate;
};

// A string of the program's string table; empty when there is none.
std::wstring LoadResourceString(int id);

// Field `index` (0-based) of a line-feed separated document string.
std::wstring DocStringField(std::wstring const& docString, int index);

}
