#include "app/framework/DocTemplate.h"

#include "app/framework/Application.h"
#include "app/framework/Document.h"
#include "app/framework/win32/FrameWindow.h"
#include "app/framework/win32/View.h"
#include "world/Translate.h"

namespace tarvik {

bool DocTemplate::CreateFrame()
{
    auto frame = m_makeFrame();
    auto view = m_makeView();
    if (!frame || !view)
        return false;
    m_document->SetView(view.get());
    // Known before the window exists: the view's creation, inside, asks for the main window.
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
    std::string error;
    if (m_document->OnOpenDocument(path, error))
        return true;
    auto* app = Application::Instance();
    app->GetPrompts().ShowMessage(
        Translate(TARVIK_TEXT("Document", "无法打开“%1”。\n\n%2"), { PlatformFileNames().FullPath(path), error }),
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

void DocTemplate::ShowDocument()
{
    m_frame->OnUpdateFrameTitle();
    m_document->UpdateAllViews();
}

}
