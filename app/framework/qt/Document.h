#pragma once

#include "app/framework/CommandTarget.h"

#include <QString>

class QIODevice;

namespace tarvik {

class View;

// What a document reads from or writes to its file.
struct Archive {
    QIODevice& device;
    bool storing;
};

// The document base: a title, the file it belongs to, and the file commands Save and Save As.
class Document : public CommandTarget {
public:
    // The name of a document that has no file yet, in the user's language.
    static QString UntitledName();

    Document();

    QString const& PathName() const { return m_pathName; }
    QString const& Title() const { return m_title; }
    bool IsModified() const { return m_modified; }

    void SetTitle(QString const& title);
    // Also names the document after the file and puts it on the recent-file list.
    void SetPathName(QString const& path, bool addToRecentFiles = true);

    void SetView(View* view) { m_view = view; }
    View* GetView() const { return m_view; }
    void UpdateAllViews();

    virtual bool OnNewDocument();
    // Reads the file; on failure `error` says why.
    virtual bool OnOpenDocument(QString const& path, QString& error);
    virtual bool OnSaveDocument(QString const& path, QString& error);
    virtual void DeleteContents() {}
    virtual void Serialize(Archive&) {}

    // Saves to `path`, or asks for a name when it is empty. False when cancelled or failed.
    bool DoSave(QString const& path);
    void OnFileSave();
    void OnFileSaveAs();

private:
    QString m_pathName;
    QString m_title;
    bool m_modified { false };
    View* m_view { nullptr };
};

}
