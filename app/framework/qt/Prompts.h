#pragma once

#include <QString>

class QWidget;

namespace tarvik {

// The modal boxes and file dialogs the program asks the user with. Tests put in their own so
// that nothing blocks.
class Prompts {
public:
    virtual ~Prompts() = default;

    // One OK button, no icon; returns when the user dismisses it.
    virtual void ShowMessage(QWidget* owner, QString const& text, QString const& caption);
    // Empty when the user cancels.
    virtual QString GetOpenFileName(QWidget* owner);
    // Asks before replacing an existing file; empty when the user cancels.
    virtual QString GetSaveFileName(QWidget* owner, QString const& suggestedName);
};

}
