/*
 * Assembles the application: the constructor names it to the desktop and adds the About command,
 * and InitInstance loads the settings, registers the document template, opens the first document
 * and shows the window.
 */
#include "app/TarvikApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TarvikDoc.h"
#include "app/TarvikView.h"
#include "app/framework/DocTemplate.h"
#include "app/framework/FrameWindow.h"
#include "res/Resource.h"

namespace tarvik {

namespace {

constexpr char kSettingsOrganisation[] = "应用程序向导生成的本地应用程序";
constexpr char kAppId[] = "Tarvik.AppID.NoVersion";

}

CTarvikApp::CTarvikApp()
{
    // The program's windows grouped under one identifier, where the desktop knows one.
    SetAppID(kAppId);
    MapCommand(ID_APP_ABOUT, [this] { OnAboutCommand(); });
}

bool CTarvikApp::InitInstance()
{
    Application::InitInstance();
    // The key must be set before the settings load, which opens the store under it.
    SetRegistryKey(kSettingsOrganisation);
    LoadStdProfileSettings(4);

    // Registered before the command line is processed, which fails without a template.
    AddDocTemplate(std::make_unique<DocTemplate>(IDR_MAINFRAME,
        [] { return std::make_unique<CTarvikDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [] { return std::make_unique<CTarvikView>(); }));

    if (!ProcessShellCommand(CommandLine()))
        return false;

    ShowMainWindow();
    return true;
}

void CTarvikApp::OnAboutCommand()
{
    CAboutDlg about;
    about.DoModal();
}

}
