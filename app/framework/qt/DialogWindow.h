#pragma once

#include <QDialog>

namespace tarvik {

class Dialog;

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

// Dialog units to pixels for a font: a quarter of the average character width across, an
// eighth of the character height down.
struct DialogUnits {
    int baseX;
    int baseY;

    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
};

DialogUnits DialogUnitsOf(QFont const& font);

}
