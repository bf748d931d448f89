/*
 * Builds the about box from its resource template and runs it modally. The constructor measures
 * the font it has just set, turns the template's dialog units into pixels with that measure, and
 * places one child widget per control. With another template id it stops early and leaves a bare
 * dialog.
 */
#include "app/framework/qt/Dialog.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/FrameWindow.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "res/Translated.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace tarvik {

namespace {

constexpr int kIconSize = 32;

}

DialogUnits DialogUnitsOf(QFont const& font)
{
    QFontMetrics const metrics(font);
    int const alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // 52 letters over 26 is twice the average width, so adding one and halving rounds to the
    // nearest pixel: an advance of 390 gives 15, then 16 / 2 = 8.
    return { (alphabet / 26 + 1) / 2, metrics.height() };
}

Dialog::Dialog(int templateId, QWidget* parent)
    : QDialog(parent)
{
    // The about box is the program's only dialog template.
    if (templateId != IDD_ABOUTBOX)
        return;
    auto const& dialog = res::AboutBox();
    setWindowTitle(res::Translated(res::kAboutContext, dialog.caption));
    QFont font = QApplication::font();
    font.setPointSize(dialog.fontPoints);
    setFont(font);
    // Measured from the same font the labels and button inherit; another font here would let the
    // texts outgrow their boxes.
    DialogUnits const units = DialogUnitsOf(font);

    for (auto const& control : dialog.controls) {
        QRect const box(units.X(control.x), units.Y(control.y), units.X(control.cx), units.Y(control.cy));
        switch (control.kind) {
        case res::ControlKind::Icon: {
            // An icon control takes the size of the icon.
            auto* icon = new QLabel(this);
            icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
            icon->setGeometry(QRect(box.topLeft(), QSize(kIconSize, kIconSize)));
            break;
        }
        case res::ControlKind::Text: {
            auto* text = new QLabel(res::Translated(res::kAboutContext, control.content), this);
            text->setTextFormat(Qt::PlainText);
            text->setGeometry(box);
            break;
        }
        case res::ControlKind::DefaultButton: {
            auto* button = new QPushButton(res::Translated(res::kAboutContext, control.content), this);
            button->setGeometry(box);
            button->setDefault(true);
            button->setFocus();
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            break;
        }
        }
    }
    // The controls have absolute geometry and no layout, so the window must not be resizable.
    setFixedSize(units.X(dialog.cx), units.Y(dialog.cy));
}

int Dialog::DoModal()
{
    if (!parentWidget()) {
        // Passing the window flags along keeps the dialog a top-level window; setParent with the
        // parent alone would turn it into a child embedded in the main window.
        if (auto* app = Application::Instance(); app && app->MainWindow())
            setParent(app->MainWindow(), windowFlags());
    }
    return exec();
}

}
