#pragma once

#include <QDialog>

namespace tarvik {

// A modal dialog laid out from a dialog template of the resources (res/Resources.h), in dialog
// units of its font. Its default button ends it, as Enter and Esc do.
class Dialog : public QDialog {
public:
    explicit Dialog(int templateId, QWidget* parent = nullptr);

    // Runs the dialog over the main window (or the parent it was given); the result it ended with.
    int DoModal();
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
