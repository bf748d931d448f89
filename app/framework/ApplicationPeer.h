#pragma once

#include "app/framework/RecentFileList.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

class FrameWindow;

// What an application asks of its platform: the user's language, the settings store, the
// message loop and the main window's life. Each platform has one (qt/Application.cpp,
// win32/Application.cpp); tests put in their own.
class ApplicationPeer {
public:
    virtual ~ApplicationPeer() = default;

    // The program's texts in the user's language, before its first window.
    virtual void Start() = 0;
    // Groups the program's windows under one identifier, where the desktop knows such ids.
    virtual void SetAppID(std::string_view appId) = 0;
    // Settings an earlier version kept elsewhere, moved once into the store.
    virtual void MoveOldSettings(std::string const& organisation, std::string const& application) = 0;
    // The settings store of `application` under `organisation` (UTF-8); written at the latest
    // when it goes.
    virtual std::unique_ptr<SettingsStore> OpenSettings(std::string const& organisation, std::string const& application) = 0;
    // Runs the message loop until the main window is gone; the status it ended with.
    virtual int Run() = 0;

    // Shown, active and drawn at once.
    virtual void ShowMainWindow(FrameWindow& frame) = 0;
    // As its close box would.
    virtual void CloseMainWindow(FrameWindow& frame) = 0;
};

// The platform's peer (defined by each platform).
std::unique_ptr<ApplicationPeer> MakeApplicationPeer();

}
