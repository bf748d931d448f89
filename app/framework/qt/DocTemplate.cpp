#include "app/framework/qt/DocTemplate.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/Document.h"
#include "app/framework/qt/FrameWindow.h"
#include "app/framework/qt/View.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvik {

DocTemplate::DocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId)
    , m_makeDocument(std::move(document))
    , m_makeFrame(std::move(frame))
    , m_makeView(std::move(view))
{
}

DocTemplate::~DocTemplate()
{
    // The view refers to the document: the frame, and the view with it, go first.
    m_frame.reset();
    m_document.reset();
}

bool DocTemplate::CreateFrame()
{
    auto frame = m_makeFrame();
    if (!frame || !frame->LoadFrame(m_resourceId))
        return false;
    // The frame's widget tree owns the view from here on.
    View* view = m_makeView().release();
    if (!view)
        return false;
    frame->SetActiveView(view);
    view->SetDocument(m_document.get());
    m_document->SetView(view);
    m_frame = std::move(frame);
    if (!view->OnCreate()) {
        m_document->SetView(nullptr);
        m_frame.reset();
        return false;
    }
    return true;
}

Document* DocTemplate::OpenDocumentFile(QString const& path)
{
    auto* app = Application::Instance();
    if (!m_document)
        m_document = m_makeDocument();
    if (!m_document)
        return nullptr;

    // A file that cannot be opened is reported before any window of the program appears.
    if (!path.isEmpty()) {
        QString error;
        if (!m_document->OnOpenDocument(path, error)) {
            app->GetPrompts().ShowMessage(m_frame.get(),
                QCoreApplication::translate("Document", "无法打开“%1”。\n\n%2").arg(QDir::toNativeSeparators(path), error), app->AppName());
            return nullptr;
        }
    }
    if (!m_frame && !CreateFrame())
        return nullptr;

    if (path.isEmpty()) {
        m_document->SetTitle(Document::UntitledName());
        if (!m_document->OnNewDocument())
            return nullptr;
    } else {
        m_document->SetPathName(path);
    }
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateMenus();
    m_document->UpdateAllViews();
    return m_document.get();
}

}
