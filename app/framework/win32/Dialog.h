#pragma once

#include "app/framework/win32/Handles.h"

#include <cstdint>

namespace tarvik {

// A modal dialog from a dialog template of the program's resources. OK and Cancel (Esc, the
// caption's close box) end it.
class Dialog {
public:
    explicit Dialog(int templateId);
    virtual ~Dialog() = default;

    // Runs the dialog centred over `owner` (the main window when none is given); the button that
    // ended it, or -1 when it failed. Its caption and texts are shown in the user's language.
    std::intptr_t DoModal(WindowHandle owner = nullptr);

    WindowHandle Handle() const { return m_window; }

    // The window procedure's work: true when handled, with `result` to return.
    bool HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
        std::intptr_t& result);

protected:
    virtual bool OnInitDialog();

private:
    int m_templateId;
    WindowHandle m_owner { nullptr };
    WindowHandle m_window { nullptr };
};

}
