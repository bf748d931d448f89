#include "app/framework/win32/CommandLine.h"
#include "app/TarvikApp.h"
#include "scene/win32/GdiText.h"

#include <windows.h>

// The Windows entry: the command line as Windows splits it (Unicode file names), then the
// application's start-up and its message loop.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using Action = tarvik::CommandLineInfo::Action;
    tarvik::CommandLineInfo info = tarvik::ParseCommandLine(tarvik::ProcessArguments());
    if (info.action == Action::Error) {
        std::wstring const text = L"tarvik: " + info.error;
        MessageBoxW(nullptr, text.c_str(), L"Tarvik", MB_OK | MB_ICONERROR);
        return 2;
    }

    tarvik::InstallGdiText();
    tarvik::CTarvikApp app;
    app.SetCommandLine(std::move(info));
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    app.Run();
    return app.ExitInstance();
}
