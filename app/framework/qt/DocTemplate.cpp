/*
 * Creates the frame and view for a document, links the three together, and refreshes them once the
 * document is ready to be shown; ShowDocument relies on an earlier successful CreateFrame.
 */
#include "app/framework/DocTemplate.h"

#include "app/framework/Document.h"
#include "app/framework/qt/FrameWindow.h"
#include "app/framework/qt/View.h"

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
        // Destroying the frame destroys the view too, so the document lets go of its pointer
        // first.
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

}
