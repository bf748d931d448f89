#include "app/framework/CommandLine.h"
#include "app/framework/win32/CommandLine.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "app/TarvikApp.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

// The Windows entry: the command line as Windows splits it (Unicode file names), then the
// application's start-up and its message loop.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using Action = tarvik::CommandLineInfo::Action;
    tarvik::CommandLineInfo info = tarvik::ParseCommandLine(tarvik::ProcessArguments());
    // A program without a console answers in a box, in the user's language as the program speaks.
    tarvik::InstallLanguage(tarvik::SpeaksChinese(GetUserDefaultUILanguage()));
    switch (info.action) {
    case Action::ShowHelp:
        MessageBoxW(nullptr, tarvik::Widen(tarvik::UsersHelp()).c_str(), L"Tarvik", MB_OK);
        return 0;
    case Action::ShowVersion:
        MessageBoxW(nullptr, tarvik::Widen(tarvik::VersionText()).c_str(), L"Tarvik", MB_OK);
        return 0;
    case Action::Error:
        MessageBoxW(nullptr, tarvik::Widen(tarvik::UsersErrorBox(info)).c_str(), L"Tarvik", MB_OK | MB_ICONERROR);
        return 2;
    case Action::Run:
        break;
    }

    tarvik::InstallGdiText();
    return tarvik::CTarvikApp().Main(std::move(info));
}
