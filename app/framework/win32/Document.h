#pragma once

#include "app/framework/CommandTarget.h"

#include <string>

namespace tarvik {

class View;

// What a document reads from or writes to its file: an open file handle.
struct Archive {
    void* file;
    bool storing;
};

// The document base: a title, the file it belongs to, and the file commands Save and Save As.
class Document : public CommandTarget {
public:
    // The name of a document that has no file yet, in the user's language.
    static std::wstring UntitledName();

    Document();

    std::wstring const& PathName() const { return m_pathName; }
    std::wstring const& Title() const { return m_title; }
    bool IsModified() const { return m_modified; }

    void SetTitle(std::wstring const& title);
    // Also names the document after the file and puts it on the recent-file list.
    void SetPathName(std::wstring const& path, bool addToRecentFiles = true);

    void SetView(View* view) { m_view = view; }
    View* GetView() const { return m_view; }
    void UpdateAllViews();

    virtual bool OnNewDocument();
    // Reads the file; on failure `error` says why.
    virtual bool OnOpenDocument(std::wstring const& path, std::wstring& error);
    virtual bool OnSaveDocument(std::wstring const& path, std::wstring& error);
    virtual void DeleteContents() {}
    virtual void Serialize(Archive&) {}

    // Saves to `path`, or asks for a name when it is empty. False when cancelled or failed.
    bool DoSave(std::wstring const& path);
    void OnFileSave();
    void OnFileSaveAs();

private:
    std::wstring m_pathName;
    std::wstring m_title;
    bool m_modified { false };
    View* m_view { nullptr };
};

// Why a file call failed with the system's error `code`, in the user's language.
std::wstring ErrorReason(unsigned long code);
// The reason for the last failed call.
std::wstring LastErrorText();

}
