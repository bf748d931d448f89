/*
 * Holds what documents share: the title and path, opening and saving through the platform's files,
 * and the reasons shown when that fails. OnOpenDocument and OnSaveDocument both pass an archive to
 * Serialize, which a derived document overrides. Neither changes the path or title: the caller
 * names the document afterwards with SetPathName, as DoSave does. An empty m_pathName stands for a
 * document without a file, so saving then asks for a name.
 */
#include "app/framework/Document.h"

#include "app/framework/Application.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"
#include "res/Resource.h"
#include "world/Translate.h"

#include <filesystem>
#include <system_error>

namespace tarvik {

namespace {

std::string FolderReason()
{
    return Translate(TARVIK_TEXT("Document", "这是一个文件夹。"));
}

}

DocumentFiles::Kind DocumentFiles::KindOf(std::string const& path) const
{
    namespace fs = std::filesystem;
    // With an error code the query doesn't throw. A status that can't be read counts as not
    // existing, so it comes out as Missing.
    std::error_code error;
    fs::file_status const status = fs::status(fs::path(std::u8string(path.begin(), path.end())), error);
    if (!fs::exists(status))
        return Kind::Missing;
    return fs::is_directory(status) ? Kind::Folder : fs::is_regular_file(status) ? Kind::Regular : Kind::Other;
}

std::string FileFaultReason(FileFault fault)
{
    switch (fault) {
    case FileFault::Missing:
        return Translate(TARVIK_TEXT("Document", "这个文件不存在。"));
    case FileFault::NoFolder:
        return Translate(TARVIK_TEXT("Document", "文件所在的文件夹不存在。"));
    case FileFault::Denied:
        return Translate(TARVIK_TEXT("Document", "您没有访问这个文件的权限，或者它是只读的。"));
    case FileFault::InUse:
        return Translate(TARVIK_TEXT("Document", "另一个程序正在使用这个文件。"));
    case FileFault::BadName:
        return Translate(TARVIK_TEXT("Document", "文件名无效。"));
    case FileFault::DiskFull:
        return Translate(TARVIK_TEXT("Document", "磁盘已满。"));
    case FileFault::NotReady:
        return Translate(TARVIK_TEXT("Document", "驱动器没有准备好。"));
    }
    return {};
}

std::string SystemErrorReason(unsigned long code)
{
    return Translate(TARVIK_TEXT("Document", "系统错误 %1。"), { std::to_string(code) });
}

std::string Document::UntitledName()
{
    return Translate(TARVIK_TEXT("Document", "无标题"));
}

// Both references are kept, so the files and names must outlive the document.
Document::Document(DocumentFiles const& files, FileNames const& names)
    : m_files(files)
    , m_names(names)
{
    // These handlers hold this object's address. They have no enabler, so Save stays available for
    // an unmodified document too.
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

void Document::SetTitle(std::string const& title)
{
    m_title = title;
    // The document is made before its frame, so there may be no main window yet; the Application
    // itself must exist.
    if (auto* frame = Application::Instance()->MainWindow())
        frame->OnUpdateFrameTitle();
}

void Document::SetPathName(std::string const& path, bool addToRecentFiles)
{
    // Stored in full so that a later change of the working directory doesn't alter which file it
    // names.
    m_pathName = m_names.FullPath(path);
    // '/' separates folders on every system; Windows also has its own.
    std::size_t const separator = m_pathName.find_last_of(std::string { '/', m_names.Separator() });
    // "/home/a/b.txt" gives the title "b.txt"; a path without a separator is the title as it
    // stands.
    SetTitle(separator == std::string::npos ? m_pathName : m_pathName.substr(separator + 1));
    if (addToRecentFiles)
        Application::Instance()->AddToRecentFileList(m_pathName);
}

void Document::UpdateAllViews()
{
    if (m_view)
        m_view->OnUpdate();
}

bool Document::OnNewDocument()
{
    // The title stays as it is: DocTemplate sets the untitled name before calling this.
    DeleteContents();
    m_pathName.clear();
    m_modified = false;
    return true;
}

bool Document::OnOpenDocument(std::string const& path, std::string& error)
{
    switch (m_files.KindOf(path)) {
    case DocumentFiles::Kind::Folder:
        error = FolderReason();
        return false;
    case DocumentFiles::Kind::Other:
        // A FIFO or a device may never end: only regular files are documents.
        error = Translate(TARVIK_TEXT("Document", "这不是普通文件。"));
        return false;
    // A missing file goes on to OpenToRead, which fails with the reason to show.
    case DocumentFiles::Kind::Missing:
    case DocumentFiles::Kind::Regular:
        break;
    }
    auto file = m_files.OpenToRead(path, error);
    if (!file)
        return false;
    // Cleared once the file is open and not before, so a failed open leaves the current contents
    // alone.
    DeleteContents();
    Serialize(*file);
    m_modified = false;
    return true;
}

bool Document::OnSaveDocument(std::string const& path, std::string& error)
{
    // The kind also decides the shortcut below: if the document's own file has been deleted, an
    // unmodified document is still written out again.
    DocumentFiles::Kind const kind = m_files.KindOf(path);
    // The document holds only what it read; writing it back over its own unmodified file would
    // at best change nothing and, for a document that reads nothing, wipe the file.
    if (!m_modified && !m_pathName.empty() && kind != DocumentFiles::Kind::Missing && m_names.SameFile(path, m_pathName))
        return true;
    if (kind == DocumentFiles::Kind::Folder) {
        error = FolderReason();
        return false;
    }
    auto file = m_files.OpenToWrite(path, error);
    if (!file)
        return false;
    Serialize(*file);
    // The written bytes take the file's place here. On failure the modified flag keeps its value,
    // so saving again is not skipped for a modified document.
    if (!file->Commit(error))
        return false;
    m_modified = false;
    return true;
}

bool Document::DoSave(std::string const& path)
{
    auto* app = Application::Instance();
    std::string target = path;
    if (target.empty()) {
        // The dialog is offered the current path, or the title for a document that has no file. An
        // empty answer means the user cancelled, which ends the save without a message.
        target = app->GetPrompts().AskSaveFileName(m_pathName.empty() ? m_title : m_pathName);
        if (target.empty())
            return false;
    }
    std::string error;
    if (!OnSaveDocument(target, error)) {
        app->GetPrompts().ShowMessage(Translate(TARVIK_TEXT("Document", "无法保存“%1”。\n\n%2"), { target, error }), app->AppName());
        return false;
    }
    // Renamed after the save has succeeded, so a failed Save As leaves the document with its old
    // file.
    SetPathName(target);
    return true;
}

void Document::OnFileSave()
{
    DoSave(m_pathName);
}

void Document::OnFileSaveAs()
{
    // The empty path makes DoSave ask for a name even when the document has a file.
    DoSave({});
}

}
