#include "app/framework/DocTemplate.h"

#include "app/framework/Document.h"
#include "app/framework/win32/FrameWindow.h"
#include "app/framework/win32/View.h"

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

void DocTemplate::ShowDocument()
{
    m_frame->OnUpdateFrameTitle();
    m_document->UpdateAllViews();
}

}
