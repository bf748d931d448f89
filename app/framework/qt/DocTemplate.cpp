#include "app/framework/DocTemplate.h"

#include "app/framework/Application.h"
#include "app/framework/Document.h"
#include "app/framework/qt/FrameWindow.h"
#include "app/framework/qt/View.h"
#include "world/Translate.h"

namespace tarvik {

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

void DocTemplate::ShowDocument()
{
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateMenus();
    m_document->UpdateAllViews();
}

}
