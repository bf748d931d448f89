#include "app/framework/Prompts.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/FrameWidget.h"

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

QWidget* Owner()
{
    auto* app = Application::Instance();
    return app ? WidgetOf(app->MainWindow()) : nullptr;
}

}

void Prompts::ShowMessage(std::string_view text, std::string_view caption)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok, Owner());
    // Texts name files: a name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(OkText());
    box.exec();
}

std::string Prompts::AskOpenFileName()
{
    return QFileDialog::getOpenFileName(Owner(), OpenTitle(), QString(), AllFiles()).toStdString();
}

std::string Prompts::AskSaveFileName(std::string const& suggestedName)
{
    // The dialog's own confirmation guards an existing file.
    QFileDialog dialog(Owner(), SaveAsTitle(), QString(), AllFiles());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QString::fromStdString(suggestedName));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0).toStdString();
}

}
