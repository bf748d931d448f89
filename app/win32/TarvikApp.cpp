/*
 * Starts the application: the constructor sets the taskbar identity and maps the About command,
 * and InitInstance loads the settings, registers the template that makes document, frame and view,
 * and lets the command line open the first window.
 */
#include "app/win32/TarvikApp.h"

#include "app/framework/win32/DocTemplate.h"
#include "app/framework/win32/FrameWindow.h"
#include "app/win32/AboutDlg.h"
#include "app/win32/MainFrame.h"
#include "app/win32/TarvikDoc.h"
#include "app/win32/TarvikView.h"
#include "res/Resource.h"

#include <windows.h>

namespace tarvik {

namespace {

std::wstring const kSettingsOrganisation = L"应用程序向导生成的本地应用程序";
wchar_t const kAppId[] = L"Tarvik.AppID.NoVersion";

// The taskbar groups the program's windows under its own identifier, where the shell knows it.
void SetAppId()
{
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    HMODULE const shell = LoadLibraryW(L"shell32.dll");
    if (!shell)
        return;
    // The step through void* avoids compiler warnings about casting between unlike function types.
    auto const set = reinterpret_cast<SetId>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")));
    if (set)
        set(kAppId);
}

}

CTarvikApp::CTarvikApp()
{
    SetAppId();
    MapCommand(ID_APP_ABOUT, [this] { OnAboutCommand(); });
}

bool CTarvikApp::InitInstance()
{
    Application::InitInstance();
    SetRegistryKey(kSettingsOrganisation);
    LoadStdProfileSettings(4);

    AddDocTemplate(std::make_unique<DocTemplate>(IDR_MAINFRAME,
        [] { return std::make_unique<CTarvikDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [] { return std::make_unique<CTarvikView>(); }));

    // Comes after AddDocTemplate, which supplies the factories for the window; on failure nothing
    // is shown.
    if (!ProcessShellCommand(CommandLine()))
        return false;

    ShowWindow(MainWindowHandle(), SW_SHOW);
    UpdateWindow(MainWindowHandle());
    return true;
}

void CTarvikApp::OnAboutCommand()
{
    // Can live on the stack, as a modal dialog has closed when DoModal returns.
    CAboutDlg about;
    about.DoModal(MainWindowHandle());
}

}
