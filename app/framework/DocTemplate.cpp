#include "app/framework/DocTemplate.h"

#include "app/framework/Application.h"
#include "app/framework/Document.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"
#include "world/Translate.h"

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

void DocTemplate::ShowDocument()
{
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateMenus();
    m_document->UpdateAllViews();
}

Document* DocTemplate::OpenDocumentFile(std::string const& path)
{
    if (!m_document)
        m_document = m_makeDocument();
    if (!m_document)
        return nullptr;
    // A file that cannot be opened is reported before any window of the program appears.
    if (!path.empty() && !ReadDocument(path))
        return nullptr;
    if (!m_frame && !CreateFrame())
        return nullptr;
    if (!NameDocument(path))
        return nullptr;
    ShowDocument();
    return m_document.get();
}

bool DocTemplate::ReadDocument(std::string const& path)
{
    std::string error;
    if (m_document->OnOpenDocument(path, error))
        return true;
    auto* app = Application::Instance();
    app->GetPrompts().ShowMessage(
        Translate(TARVIK_TEXT("Document", "无法打开“%1”。\n\n%2"), { PlatformFileNames().NativePath(path), error }),
        app->AppName());
    return false;
}

bool DocTemplate::NameDocument(std::string const& path)
{
    if (!path.empty()) {
        m_document->SetPathName(path);
        return true;
    }
    m_document->SetTitle(Document::UntitledName());
    return m_document->OnNewDocument();
}

}
