/*
 * Asks the user through Qt's modal dialogs: a message with one button, and the choosers for
 * opening and saving a file. Each call blocks until the user answers, and a cancelled chooser
 * gives an empty string.
 */
#include "app/framework/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tarvik {

namespace {

QString const kOpenTitle = QStringLiteral("打开");
QString const kSaveAsTitle = QStringLiteral("另存为");
QString const kAllFiles = QStringLiteral("所有文件 (*)");
QString const kOk = QStringLiteral("确定");

}

void Prompts::MessageBox(QWidget* owner, QString const& text, QString const& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    // Texts name files: a name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Qt words its standard buttons itself, so the text is replaced once the box has made the
    // button.
    box.button(QMessageBox::Ok)->setText(kOk);
    box.exec();
}

QString Prompts::GetOpenFileName(QWidget* owner)
{
    return QFileDialog::getOpenFileName(owner, kOpenTitle, QString(), kAllFiles);
}

QString Prompts::GetSaveFileName(QWidget* owner, QString const& suggestedName)
{
    // The dialog's own confirmation guards an existing file.
    QFileDialog dialog(owner, kSaveAsTitle, QString(), kAllFiles);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string, where an index would fail on an empty list.
    return dialog.selectedFiles().value(0);
}

}
