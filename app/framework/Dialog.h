#pragma once

namespace tarvik {

// Dialog units to pixels for a font: a quarter of the average character width across, an
// eighth of the character height down.
struct DialogUnits {
    int baseX;
    int baseY;

    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
};

// A modal dialog laid out from a dialog template of the program's resources (res/Resources.h),
// its caption and texts in the user's language. Each platform shows it with a window of its own
// (qt/DialogWindow, win32/Dialog.cpp).
class Dialog {
public:
    // The buttons that end a dialog: its default button (and Enter), or Esc and the close box.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit Dialog(int templateId)
        : m_templateId(templateId)
    {
    }
    virtual ~Dialog() = default;

    int TemplateId() const { return m_templateId; }

    // Runs the dialog over the program's main window; the button that ended it, or -1 when it
    // could not be shown.
    int DoModal();

private:
    int m_templateId;
};

}
