#pragma once

#include "app/framework/Application.h"
#include "app/framework/win32/Handles.h"

namespace tarvik {

// The application's Windows side: the user's UI language, the registry, the message loop with the
// frame's accelerators, the main window's messages.
class WindowsApplication final : public ApplicationPeer {
public:
    void Start() override;
    void SetAppID(std::string_view appId) override;
    void MoveOldSettings(std::string const&, std::string const&) override {}
    std::unique_ptr<SettingsStore> OpenSettings(std::string const& organisation, std::string const& application) override;
    int Run() override;
    void ShowMainWindow(FrameWindow& frame) override;
    void CloseMainWindow(FrameWindow& frame) override;
};

// The running application's main window; null before it has one.
WindowHandle MainWindowHandle();

}
