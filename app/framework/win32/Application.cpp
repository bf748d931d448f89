/*
 * Runs the Windows message loop and reaches the main window through the frame's peer, which
 * WindowOf finds. The loop ends when the frame's window is destroyed, since its peer posts the
 * quit message then. Handles are looked up afresh on each use, so the code copes with a frame that
 * has no window yet.
 */
#include "app/framework/win32/Application.h"

#include "app/framework/win32/FrameHwnd.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Profile.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <shobjidl.h>

namespace tarvik {

ModuleHandle ResourceModule()
{
    // A null name gives the module of the running executable. No reference is added, so it must
    // not be freed.
    return GetModuleHandleW(nullptr);
}

WindowHandle MainWindowHandle()
{
    auto* app = Application::Instance();
    FrameWindow* const frame = app ? app->MainWindow() : nullptr;
    return frame ? WindowOf(*frame).Handle() : nullptr;
}

std::unique_ptr<ApplicationPeer> MakeApplicationPeer()
{
    return std::make_unique<WindowsApplication>();
}

// Chinese for a Chinese UI language, else English.
void WindowsApplication::Start()
{
    InstallLanguage(SpeaksChinese(GetUserDefaultUILanguage()));
}

// The taskbar's grouping.
void WindowsApplication::SetAppID(std::string_view appId)
{
    SetCurrentProcessExplicitAppUserModelID(Widen(appId).c_str());
}

std::unique_ptr<SettingsStore> WindowsApplication::OpenSettings(std::string const& organisation, std::string const& application)
{
    return std::make_unique<ProfileStore>(organisation, application);
}

int WindowsApplication::Run()
{
    MSG message {};
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, so a plain truth test would loop on
    // after a failure.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        FrameWindow* const main = Application::Instance()->MainWindow();
        FrameHwnd* const frame = main ? &WindowOf(*main) : nullptr;
        // A translated keystroke has already been sent to the frame as WM_COMMAND; dispatching it
        // too would handle the key twice.
        if (frame && frame->Handle() && frame->Accelerators()
            && TranslateAcceleratorW(frame->Handle(), frame->Accelerators(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // For WM_QUIT, wParam is the exit code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

void WindowsApplication::ShowMainWindow(FrameWindow& frame)
{
    if (HWND const window = WindowOf(frame).Handle()) {
        // UpdateWindow paints at once, without waiting for the loop to reach WM_PAINT.
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
}

void WindowsApplication::CloseMainWindow(FrameWindow& frame)
{
    if (HWND const window = WindowOf(frame).Handle())
        SendMessageW(window, WM_CLOSE, 0, 0);
}

}
