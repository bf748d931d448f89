/*
 * Shows a framework Dialog as a Qt window that lives just as long as the modal run. DoModal makes
 * the window over the main frame's widget, the constructor fills it from the about box template,
 * and the result of exec is translated into the framework's own codes. A dialog with another
 * template id gets an empty window.
 */
#include "app/framework/qt/DialogWindow.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/FrameWidget.h"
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
    // Integer rounding to the nearest pixel: an advance of 364 gives 14, then 15 / 2 = 7. A width
    // of 50 units then becomes (350 + 2) / 4 = 88 pixels.
    return { (alphabet / 26 + 1) / 2, metrics.height() };
}

DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent)
    : QDialog(parent)
    , m_dialog(dialog)
{
    // The about box is the program's only dialog template.
    if (dialog.TemplateId() != IDD_ABOUTBOX)
        return;
    auto const& about = res::AboutBox();
    setWindowTitle(res::Translated(res::kAboutContext, about.caption));
    QFont font = QApplication::font();
    font.setPointSize(about.fontPoints);
    setFont(font);
    DialogUnits const units = DialogUnitsOf(font);

    // The widgets are children of this window, which deletes them, so the plain new needs no
    // matching delete.
    for (auto const& control : about.controls) {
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
            // Accepting is what makes exec return Accepted, and so DoModal return kOk.
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            break;
        }
        }
    }
    setFixedSize(units.X(about.cx), units.Y(about.cy));
}

int Dialog::DoModal()
{
    auto* app = Application::Instance();
    // The window keeps a reference to this dialog and is destroyed on return, so the reference
    // cannot outlast it. Without an application or a main window the parent is null and the dialog
    // stands alone.
    DialogWindow window(*this, app ? WidgetOf(app->MainWindow()) : nullptr);
    // Esc and closing the window both reject, which gives kCancel.
    return window.exec() == QDialog::Accepted ? kOk : kCancel;
}

}
