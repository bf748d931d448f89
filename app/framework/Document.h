#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/RecentFileList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

class View;

// What a document reads from or writes to its file, in order.
class Archive {
public:
    virtual ~Archive() = default;

    virtual bool IsStoring() const = 0;
    // Up to `size` bytes into `data`; how many were read, 0 at the end of the file.
    virtual std::size_t Read(char* data, std::size_t size) = 0;
    virtual void Write(std::string_view bytes) = 0;
};

// A file opened for a document, by the platform.
class DocumentFile : public Archive {
public:
    // Puts what was written in the file's place; false with the reason in `error`. A file opened
    // for reading has nothing to put.
    virtual bool Commit(std::string& error) = 0;
};

// The file system as documents use it. Paths are UTF-8; a reason is in the user's words and
// language. Each platform has one (qt/DocumentFiles.cpp, win32/DocumentFiles.cpp).
class DocumentFiles {
public:
    enum class Kind { Missing, Regular, Folder, Other };

    virtual ~DocumentFiles() = default;

    // What `path` names, known without opening it (opening a FIFO would wait for a writer): the
    // same on every platform, through std::filesystem.
    Kind KindOf(std::string const& path) const;
    // Null with the reason in `error` when the file cannot be opened.
    virtual std::unique_ptr<DocumentFile> OpenToRead(std::string const& path, std::string& error) const = 0;
    // A file that takes the place of `path` when committed.
    virtual std::unique_ptr<DocumentFile> OpenToWrite(std::string const& path, std::string& error) const = 0;
};

// What commonly goes wrong with a file, told in our own words in the user's language by a
// platform whose own reasons would not be in it (Windows: the system's language).
enum class FileFault { Missing, NoFolder, Denied, InUse, BadName, DiskFull, NotReady };
std::string FileFaultReason(FileFault fault);
// A system's error that has no words of ours, by its number.
std::string SystemErrorReason(unsigned long code);

// The platform's document files (defined by each platform).
DocumentFiles const& PlatformDocumentFiles();

// The document base: a title, the file it belongs to, and the file commands Save and Save As.
// Texts and paths UTF-8.
class Document : public CommandTarget {
public:
    // The name of a document that has no file yet, in the user's language.
    static std::string UntitledName();

    explicit Document(DocumentFiles const& files = PlatformDocumentFiles(), FileNames const& names = PlatformFileNames());

    std::string const& PathName() const { return m_pathName; }
    std::string const& Title() const { return m_title; }
    bool IsModified() const { return m_modified; }

    void SetTitle(std::string const& title);
    // As a full path; also names the document after the file and puts it on the recent-file list.
    void SetPathName(std::string const& path, bool addToRecentFiles = true);

    void SetView(View* view) { m_view = view; }
    View* GetView() const { return m_view; }
    void UpdateAllViews();

    virtual bool OnNewDocument();
    // Reads the file; on failure `error` says why.
    virtual bool OnOpenDocument(std::string const& path, std::string& error);
    virtual bool OnSaveDocument(std::string const& path, std::string& error);
    virtual void DeleteContents() {}
    virtual void Serialize(Archive&) {}

    // Saves to `path`, or asks for a name when it is empty; a failure is told. False when
    // cancelled or failed.
    bool DoSave(std::string const& path);
    void OnFileSave();
    void OnFileSaveAs();

private:
    DocumentFiles const& m_files;
    FileNames const& m_names;
    std::string m_pathName;
    std::string m_title;
    bool m_modified { false };
    View* m_view { nullptr };
};

}
