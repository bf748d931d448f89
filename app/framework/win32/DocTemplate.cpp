#include "app/framework/win32/DocTemplate.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Document.h"
#include "app/framework/win32/FrameWindow.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/FileNames.h"
#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/View.h"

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
    // Known before the window exists: the view's creation, inside, asks for the main window.
    m_frame = std::move(frame);
    if (!m_frame->LoadFrame(m_resourceId, std::move(view), m_document.get())) {
        m_document->SetView(nullptr);
        m_frame.reset();
        return false;
    }
    return true;
}

Document* DocTemplate::OpenDocumentFile(std::wstring const& path)
{
    auto* app = Application::Instance();
    if (!m_document)
        m_document = m_makeDocument();
    if (!m_document)
        return nullptr;

    // A file that cannot be opened is reported before any window of the program appears.
    if (!path.empty()) {
        std::wstring error;
        if (!m_document->OnOpenDocument(path, error)) {
            app->GetPrompts().ShowMessageBox(app->MainWindowHandle(),
                Tr(TARVIK_TEXT("Document", "无法打开“%1”。\n\n%2"), { Narrow(FullPathOf(path)), Narrow(error) }),
                app->AppName());
            return nullptr;
        }
    }
    if (!m_frame && !CreateFrame())
        return nullptr;

    if (path.empty()) {
        m_document->SetTitle(Document::UntitledName());
        if (!m_document->OnNewDocument())
            return nullptr;
    } else {
        m_document->SetPathName(path);
    }
    m_frame->OnUpdateFrameTitle();
    m_document->UpdateAllViews();
    return m_document.get();
}

}
