#include "app/framework/DocTemplate.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/Document.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvik {

bool DocTemplate::CreateFrame()
{
    auto frame = m_makeFrame();
    auto view = m_makeView();
    if (!frame || !view)
        return false;
    m_document->SetView(view.get());
    // Known before the view is created: its creation shows a box over the main window.
    m_frame = std::move(frame);
    if (!m_frame->LoadFrame(m_resourceId, std::move(view), m_document.get())) {
        m_document->SetView(nullptr);
        m_frame.reset();
        return false;
    }
    return true;
}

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

void DocTemplate::ShowDocument()
{
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateMenus();
    m_document->UpdateAllViews();
}

}
