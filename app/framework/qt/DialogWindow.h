#pragma once

#include "app/framework/Dialog.h"

#include <QDialog>

namespace tarvik {

// The window of a Dialog on Qt: laid out from its template in dialog units of its font. Its
// default button ends it, as Enter and Esc do.
class DialogWindow : public QDialog {
public:
    DialogWindow(Dialog& dialog, QWidget* parent);

    // The dialog this window shows.
    Dialog& Shown() const { return m_dialog; }

private:
    Dialog& m_dialog;
};

// The dialog units of a font.
DialogUnits DialogUnitsOf(QFont const& font);

}
