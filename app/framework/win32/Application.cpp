#include "app/framework/win32/Application.h"

#include "app/framework/DocTemplate.h"
#include "app/framework/win32/Document.h"
#include "app/framework/win32/FrameHwnd.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "res/Resource.h"

#include <windows.h>

namespace tarvik {

namespace {

std::wstring const kSettingsSection = L"Settings";
std::wstring const kPreviewPages = L"PreviewPages";
constexpr int kDocWindowTitle = 0;

}

ModuleHandle ResourceModule()
{
    return GetModuleHandleW(nullptr);
}

std::wstring LoadResourceString(int id)
{
    // With no buffer, LoadStringW hands out the read-only text itself.
    wchar_t const* text = nullptr;
    int const length = LoadStringW(ResourceModule(), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

std::wstring DocStringField(std::wstring const& docString, int index)
{
    std::size_t start = 0;
    for (; index > 0; --index) {
        std::size_t const lineFeed = docString.find(L'\n', start);
        if (lineFeed == std::wstring::npos)
            return {};
        start = lineFeed + 1;
    }
    return docString.substr(start, docString.find(L'\n', start) - start);
}

Application::Application()
{
    s_instance = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    for (int index = 0; index <= ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1; ++index) {
        MapCommand(ID_FILE_MRU_FILE1 + index, [this, index] { OnOpenRecentFile(index); },
            [this, index] { return index < m_recentFiles.Count(); });
    }
}

Application::~Application()
{
    m_docTemplate.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

bool Application::InitInstance()
{
    InstallLanguage(SpeaksChinese(GetUserDefaultUILanguage()));
    return true;
}

void Application::SetRegistryKey(std::string_view organisation)
{
    m_organisation = Widen(organisation);
}

void Application::SetAppID(std::string_view appId)
{
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    HMODULE const shell = LoadLibraryW(L"shell32.dll");
    if (!shell)
        return;
    auto const set = reinterpret_cast<SetId>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")));
    if (set)
        set(Widen(appId).c_str());
}

void Application::ShowMainWindow()
{
    if (HWND const frame = MainWindowHandle()) {
        ShowWindow(frame, SW_SHOW);
        UpdateWindow(frame);
    }
}

int Application::Run()
{
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        FrameHwnd* const frame = MainWindow() ? &WindowOf(*MainWindow()) : nullptr;
        if (frame && frame->Handle() && frame->Accelerators()
            && TranslateAcceleratorW(frame->Handle(), frame->Accelerators(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    m_exitCode = static_cast<int>(message.wParam);
    return m_exitCode;
}

int Application::ExitInstance()
{
    if (m_profileLoaded) {
        WriteRecentFileList();
        if (m_previewPages != 0)
            OpenProfile().WriteInt(kSettingsSection, kPreviewPages, m_previewPages);
    }
    return m_exitCode;
}

std::wstring Application::AppName() const
{
    return LoadResourceString(IDS_APP_TITLE);
}

std::wstring Application::AppTitle() const
{
    int const id = m_docTemplate ? m_docTemplate->ResourceId() : IDR_MAINFRAME;
    std::wstring const title = DocStringField(LoadResourceString(id), kDocWindowTitle);
    return title.empty() ? AppName() : title;
}

FrameWindow* Application::MainWindow() const
{
    return m_docTemplate ? m_docTemplate->GetFrame() : nullptr;
}

WindowHandle Application::MainWindowHandle() const
{
    FrameWindow* const frame = MainWindow();
    return frame ? WindowOf(*frame).Handle() : nullptr;
}

void Application::LoadStdProfileSettings(int recentFiles)
{
    m_recentFiles = RecentFileList(recentFiles, kRecentFileSection, kRecentFileEntry);
    Profile const profile = OpenProfile();
    m_recentFiles.ReadList(ProfileStore(profile));
    m_previewPages = profile.GetInt(kSettingsSection, kPreviewPages, 0);
    m_profileLoaded = true;
}

void Application::WriteRecentFileList() const
{
    Profile const profile = OpenProfile();
    ProfileStore store(profile);
    m_recentFiles.WriteList(store);
}

void Application::RefreshMenus() const
{
    if (auto* frame = MainWindow())
        frame->UpdateMenus();
}

void Application::AddToRecentFileList(std::wstring const& path)
{
    if (!m_profileLoaded)
        return;
    m_recentFiles.Add(Narrow(path));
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

Document* Application::OpenDocumentFile(std::wstring const& path)
{
    return m_docTemplate ? m_docTemplate->OpenDocumentFile(Narrow(path)) : nullptr;
}

void Application::OnFileNew()
{
    OpenDocumentFile(std::wstring());
}

void Application::OnFileOpen()
{
    std::wstring const path = Widen(m_prompts->AskOpenFileName());
    if (!path.empty())
        OpenDocumentFile(path);
}

void Application::OnOpenRecentFile(int index)
{
    if (index >= m_recentFiles.Count())
        return;
    std::wstring const path = Widen(m_recentFiles.At(index));
    if (!OpenDocumentFile(path)) {
        // The user has been told why; the file leaves the list.
        m_recentFiles.Remove(index);
        WriteRecentFileList();
        RefreshMenus();
    }
}

void Application::OnAppExit()
{
    if (HWND const frame = MainWindowHandle())
        SendMessageW(frame, WM_CLOSE, 0, 0);
}

}
