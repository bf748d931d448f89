#include "app/framework/DocTemplate.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Document.h"
#include "app/framework/win32/FileNames.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"

namespace tarvik {

bool DocTemplate::ReadDocument(std::string const& path)
{
    std::wstring const file = Widen(path);
    std::wstring error;
    if (m_document->OnOpenDocument(file, error))
        return true;
    auto* app = Application::Instance();
    app->GetPrompts().ShowMessage(
        Narrow(Tr(TARVIK_TEXT("Document", "无法打开“%1”。\n\n%2"), { Narrow(FullPathOf(file)), Narrow(error) })),
        Narrow(app->AppName()));
    return false;
}

bool DocTemplate::NameDocument(std::string const& path)
{
    if (!path.empty()) {
        m_document->SetPathName(Widen(path));
        return true;
    }
    m_document->SetTitle(Document::UntitledName());
    return m_document->OnNewDocument();
}

}
