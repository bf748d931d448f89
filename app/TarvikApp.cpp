#include "app/TarvikApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TarvikDoc.h"
#include "app/TarvikView.h"
#include "app/framework/DocTemplate.h"
#include "app/framework/FrameWindow.h"
#include "res/Resource.h"

#include <QGuiApplication>

namespace tarvik {

namespace {

QString const kSettingsOrganisation = QStringLiteral("应用程序向导生成的本地应用程序");

}

CTarvikApp::CTarvikApp()
{
    // Groups the program's windows under one application, as the desktop entry names it.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvik"));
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
        [] { return new CTarvikView; }));

    if (!ProcessShellCommand(CommandLine()))
        return false;

    MainWindow()->show();
    MainWindow()->activateWindow();
    MainWindow()->repaint();
    return true;
}

void CTarvikApp::OnAboutCommand()
{
    CAboutDlg about(MainWindow());
    about.exec();
}

}
