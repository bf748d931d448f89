#include "app/framework/DocTemplate.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/Document.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvik {

bool DocTemplate::ReadDocument(std::string const& path)
{
    QString const file = QString::fromStdString(path);
    QString error;
    if (m_document->OnOpenDocument(file, error))
        return true;
    auto* app = Application::Instance();
    app->GetPrompts().ShowMessage(
        QCoreApplication::translate("Document", "无法打开“%1”。\n\n%2").arg(QDir::toNativeSeparators(file), error).toStdString(),
        app->AppName().toStdString());
    return false;
}

bool DocTemplate::NameDocument(std::string const& path)
{
    if (!path.empty()) {
        m_document->SetPathName(QString::fromStdString(path));
        return true;
    }
    m_document->SetTitle(Document::UntitledName());
    return m_document->OnNewDocument();
}

}
