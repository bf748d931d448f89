#pragma once

#include "app/framework/win32/Handles.h"

#include <string>

namespace tarvik {

// The modal boxes and file dialogs the program asks the user with: MessageBoxW and the common
// Open and Save As dialogs.
class Prompts {
public:
    virtual ~Prompts() = default;

    // One OK button, no icon; returns when the user dismisses it.
    virtual void ShowMessageBox(WindowHandle owner, std::wstring const& text, std::wstring const& caption);
    // Empty when the user cancels.
    virtual std::wstring AskOpenFileName(WindowHandle owner);
    // Asks before replacing an existing file; empty when the user cancels.
    virtual std::wstring AskSaveFileName(WindowHandle owner, std::wstring const& suggestedName);
};

}
