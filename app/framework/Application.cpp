/*
 * Runs the program's life over a platform peer: Main stores the command line, starts the instance,
 * runs the message loop and saves the settings on the way out. The derived class sets the
 * organisation, loads the settings and adds a document template, in that order, before it
 * processes the command line. File commands all end in OpenDocumentFile, which the template
 * carries out. Recent files are kept in memory and written out at each change made here.
 */
#include "app/framework/Application.h"

#include "app/framework/DocTemplate.h"
#include "app/framework/Document.h"
#include "app/framework/FrameWindow.h"
#include "res/Resource.h"
#include "res/Resources.h"

namespace tarvik {

namespace {

constexpr char kSettingsSection[] = "Settings";
constexpr char kPreviewPages[] = "PreviewPages";

}

Application::Application()
    : Application(MakeApplicationPeer())
{
}

Application::Application(std::unique_ptr<ApplicationPeer> peer)
    : m_peer(std::move(peer))
{
    s_instance = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    // One command for each recent-file slot, both ends included. The index is captured by value,
    // as the loop variable is gone when a command runs; the second function tells whether the slot
    // is filled.
    for (int index = 0; index <= ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1; ++index) {
        MapCommand(ID_FILE_MRU_FILE1 + index, [this, index] { OnOpenRecentFile(index); },
            [this, index] { return index < m_recentFiles.Count(); });
    }
}

Application::~Application()
{
    // The template goes while the instance pointer is still set, so that code run by its
    // destruction can reach the application.
    m_docTemplate.reset();
    // If another application object has since taken the place, its pointer is left alone.
    if (s_instance == this)
        s_instance = nullptr;
}

bool Application::InitInstance()
{
    m_peer->Start();
    return true;
}

int Application::Run()
{
    m_exitCode = m_peer->Run();
    return m_exitCode;
}

int Application::ExitInstance()
{
    // After a start that failed before loading, the list in memory is just the empty default, and
    // writing it would wipe the stored one.
    if (m_profileLoaded) {
        WriteRecentFileList();
        if (m_previewPages != 0)
            OpenSettings()->WriteInt(kSettingsSection, kPreviewPages, m_previewPages);
    }
    return m_exitCode;
}

int Application::Main(CommandLineInfo info)
{
    SetCommandLine(std::move(info));
    if (!InitInstance()) {
        // The settings are still saved after a failed start, but the status is 1 whatever
        // ExitInstance returns.
        ExitInstance();
        return 1;
    }
    Run();
    return ExitInstance();
}

std::string Application::AppName() const
{
    return std::string(res::LoadText(IDS_APP_TITLE));
}

std::string Application::AppTitle() const
{
    // Before a template is added, the main frame's string serves; an empty title field falls back
    // to the application's name.
    int const id = m_docTemplate ? m_docTemplate->ResourceId() : IDR_MAINFRAME;
    std::string const title(res::DocStringField(res::LoadText(id), res::kDocWindowTitle));
    return title.empty() ? AppName() : title;
}

FrameWindow* Application::MainWindow() const
{
    return m_docTemplate ? m_docTemplate->GetFrame() : nullptr;
}

void Application::ShowMainWindow()
{
    if (auto* frame = MainWindow())
        m_peer->ShowMainWindow(*frame);
}

void Application::LoadStdProfileSettings(int recentFiles)
{
    // Old settings move first, so that the reads below already find them in the store.
    m_peer->MoveOldSettings(m_organisation, AppName());
    m_recentFiles = RecentFileList(recentFiles, kRecentFileSection, kRecentFileEntry);
    auto const settings = OpenSettings();
    m_recentFiles.ReadList(*settings);
    m_previewPages = settings->GetInt(kSettingsSection, kPreviewPages).value_or(0);
    m_profileLoaded = true;
}

void Application::WriteRecentFileList() const
{
    m_recentFiles.WriteList(*OpenSettings());
}

void Application::RefreshMenus() const
{
    if (auto* frame = MainWindow())
        frame->UpdateMenus();
}

void Application::AddToRecentFileList(std::string const& path)
{
    // Without a loaded profile, writing the list would replace the stored entries with this one
    // alone.
    if (!m_profileLoaded)
        return;
    m_recentFiles.Add(path);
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
    // An empty file name asks for a new document, as in OnFileNew. Success needs both a document
    // and a frame.
    return m_docTemplate->OpenDocumentFile(info.fileName) != nullptr && MainWindow() != nullptr;
}

Document* Application::OpenDocumentFile(std::string const& path)
{
    return m_docTemplate ? m_docTemplate->OpenDocumentFile(path) : nullptr;
}

void Application::OnFileNew()
{
    OpenDocumentFile({});
}

void Application::OnFileOpen()
{
    std::string const path = m_prompts->AskOpenFileName();
    // An empty answer means that no file was chosen, and the current document stays.
    if (!path.empty())
        OpenDocumentFile(path);
}

void Application::OnOpenRecentFile(int index)
{
    // The slot may be empty, as fewer files can be listed than there are commands.
    if (index >= m_recentFiles.Count())
        return;
    // A copy: the list changes as the file opens.
    std::string const path = m_recentFiles.At(index);
    if (!OpenDocumentFile(path)) {
        // The user has been told why; the file leaves the list.
        m_recentFiles.Remove(index);
        WriteRecentFileList();
        RefreshMenus();
    }
}

void Application::OnAppExit()
{
    // Exit closes the main window and does not stop the loop itself; the loop ends once the window
    // is gone, and Main then saves the settings.
    if (auto* frame = MainWindow())
        m_peer->CloseMainWindow(*frame);
}

}
