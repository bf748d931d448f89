#pragma once

#include <QDialog>

namespace tarvik {

// The about box, laid out from dialog template 100 in dialog units of its 9-point font.
class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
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
