/*
 * Keeps a document's path, title and modified flag in step with its file, and carries out Save and
 * Save As. Both commands end in DoSave, which settles the name, has OnSaveDocument write through
 * Serialize, and only then takes the new path. Opening and saving return a reason as text, and
 * DoSave shows the one for a failed save. The path is stored in full, and an empty path marks a
 * document without a file.
 */
#include "app/framework/win32/Document.h"

#include "app/framework/win32/Application.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/FileNames.h"
#include "app/framework/View.h"
#include "res/Resource.h"

#include <windows.h>

namespace tarvik {

std::wstring Document::UntitledName()
{
    return Tr(TARVIK_TEXT("Document", "无标题"));
}

namespace {

std::wstring FolderReason()
{
    return Tr(TARVIK_TEXT("Document", "这是一个文件夹。"));
}

std::wstring SaveFailedMessage(std::wstring const& path, std::wstring const& why)
{
    // %1 is the path and %2 the reason, in that order.
    return Tr(TARVIK_TEXT("Document", "无法保存“%1”。\n\n%2"), { Narrow(path), Narrow(why) });
}

std::wstring FileNameOf(std::wstring const& path)
{
    // Both separators count: `C:\a\b.txt` is cut after index 4 and gives `b.txt`. A path ending in
    // a separator gives an empty name.
    std::size_t const separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool IsFolder(std::wstring const& path)
{
    DWORD const attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(std::wstring const& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}

std::wstring ErrorReason(unsigned long code)
{
    // Our own words for what goes wrong with files commonly, so that a box speaks one language;
    // the system's message would be in the system's.
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return Tr(TARVIK_TEXT("Document", "这个文件不存在。"));
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
        return Tr(TARVIK_TEXT("Document", "文件所在的文件夹不存在。"));
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return Tr(TARVIK_TEXT("Document", "您没有访问这个文件的权限，或者它是只读的。"));
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Tr(TARVIK_TEXT("Document", "另一个程序正在使用这个文件。"));
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return Tr(TARVIK_TEXT("Document", "文件名无效。"));
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Tr(TARVIK_TEXT("Document", "磁盘已满。"));
    case ERROR_NOT_READY:
        return Tr(TARVIK_TEXT("Document", "驱动器没有准备好。"));
    default:
        // A code without words of its own is shown by number, so 1117 fills %1 as "1117".
        return Tr(TARVIK_TEXT("Document", "系统错误 %1。"), { std::to_string(code) });
    }
}

std::wstring LastErrorText()
{
    // Call this straight after the failure, as another system call may replace the error.
    return ErrorReason(GetLastError());
}

Document::Document()
{
    // The handlers hold `this`, so they are valid only while this object lives at the same
    // address.
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

void Document::SetTitle(std::wstring const& title)
{
    m_title = title;
    // There may be no main window yet; the title is then just stored.
    if (auto* frame = Application::Instance()->MainWindow())
        frame->OnUpdateFrameTitle();
}

void Document::SetPathName(std::wstring const& path, bool addToRecentFiles)
{
    // Made full first, so that a later change of the current folder does not alter which file is
    // meant.
    m_pathName = FullPathOf(path);
    SetTitle(FileNameOf(m_pathName));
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
    DeleteContents();
    m_pathName.clear();
    m_modified = false;
    return true;
}

bool Document::OnOpenDocument(std::wstring const& path, std::wstring& error)
{
    // Opening a folder this way fails with access denied, which would be reported as a lack of
    // permission.
    if (IsFolder(path)) {
        error = FolderReason();
        return false;
    }
    HANDLE const file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastErrorText();
        return false;
    }
    // The old contents go only once the file is open, so a failed open leaves the document as it
    // was. The path is not set here.
    DeleteContents();
    Archive archive { file, false };
    Serialize(archive);
    CloseHandle(file);
    m_modified = false;
    return true;
}

// An unmodified document is written all the same when the target is another file or its own file
// has gone.
bool Document::OnSaveDocument(std::wstring const& path, std::wstring& error)
{
    // The document holds only what it read; writing it back over its own unmodified file would
    // at best change nothing and, for a document that reads nothing, wipe the file.
    if (!m_modified && !m_pathName.empty() && Exists(path) && SameFile(path, m_pathName))
        return true;
    // With no sharing, this fails while another program has the file open.
    HANDLE const file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = IsFolder(path) ? FolderReason() : LastErrorText();
        return false;
    }
    Archive archive { file, true };
    Serialize(archive);
    bool const flushed = FlushFileBuffers(file);
    // The reason is taken before CloseHandle, which could replace the last error.
    if (!flushed)
        error = LastErrorText();
    CloseHandle(file);
    if (!flushed)
        return false;
    m_modified = false;
    return true;
}

bool Document::DoSave(std::wstring const& path)
{
    auto* app = Application::Instance();
    std::wstring target = path;
    if (target.empty()) {
        // An untitled document offers its title as the name, any other its full path.
        std::wstring const suggested = m_pathName.empty() ? m_title : m_pathName;
        target = Widen(app->GetPrompts().AskSaveFileName(Narrow(suggested)));
        // An empty answer means no name was chosen: nothing is saved and no message appears.
        if (target.empty())
            return false;
    }
    std::wstring error;
    if (!OnSaveDocument(target, error)) {
        app->GetPrompts().ShowMessage(Narrow(SaveFailedMessage(target, error)), Narrow(app->AppName()));
        return false;
    }
    // Reached only after a successful save, so a failed Save As keeps the old path and title. It
    // also puts the file on the recent list.
    SetPathName(target);
    return true;
}

void Document::OnFileSave()
{
    // Without a file the path is empty, so Save asks for a name just as Save As does.
    DoSave(m_pathName);
}

void Document::OnFileSaveAs()
{
    DoSave(std::wstring());
}

}
