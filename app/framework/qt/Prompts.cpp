#include "app/framework/qt/Prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tarvik {

namespace {

// The dialogs' titles, filter and button in the user's language.
QString OpenTitle() { return QCoreApplication::translate("Prompts", "打开"); }
QString SaveAsTitle() { return QCoreApplication::translate("Prompts", "另存为"); }
QString AllFiles() { return QCoreApplication::translate("Prompts", "所有文件 (*)"); }
QString OkText() { return QCoreApplication::translate("Prompts", "确定"); }

}

void Prompts::ShowMessage(QWidget* owner, QString const& text, QString const& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    // Texts name files: a name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(OkText());
    box.exec();
}

QString Prompts::GetOpenFileName(QWidget* owner)
{
    return QFileDialog::getOpenFileName(owner, OpenTitle(), QString(), AllFiles());
}

QString Prompts::GetSaveFileName(QWidget* owner, QString const& suggestedName)
{
    // The dialog's own confirmation guards an existing file.
    QFileDialog dialog(owner, SaveAsTitle(), QString(), AllFiles());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

}
