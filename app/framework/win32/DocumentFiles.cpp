#include "app/framework/win32/DocumentFiles.h"

#include "app/framework/Document.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

namespace tarvik {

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
        return Tr(TARVIK_TEXT("Document", "系统错误 %1。"), { std::to_string(code) });
    }
}

namespace {

std::string LastErrorText()
{
    return Narrow(ErrorReason(GetLastError()));
}

// An open file handle; what is written reaches the disk on commit.
class WindowsDocumentFile final : public DocumentFile {
public:
    WindowsDocumentFile(HANDLE file, bool storing)
        : m_file(file)
        , m_storing(storing)
    {
    }
    ~WindowsDocumentFile() override { CloseHandle(m_file); }

    bool IsStoring() const override { return m_storing; }
    std::size_t Read(char* data, std::size_t size) override
    {
        DWORD read = 0;
        if (!ReadFile(m_file, data, static_cast<DWORD>(size), &read, nullptr))
            return 0;
        return read;
    }
    void Write(std::string_view bytes) override
    {
        DWORD written = 0;
        WriteFile(m_file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    bool Commit(std::string& error) override
    {
        if (!m_storing || FlushFileBuffers(m_file))
            return true;
        error = LastErrorText();
        return false;
    }

private:
    HANDLE m_file;
    bool m_storing;
};

class WindowsDocumentFiles final : public DocumentFiles {
public:
    std::unique_ptr<DocumentFile> OpenToRead(std::string const& path, std::string& error) const override
    {
        return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, error);
    }

    std::unique_ptr<DocumentFile> OpenToWrite(std::string const& path, std::string& error) const override
    {
        return Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, error);
    }

private:
    static std::unique_ptr<DocumentFile> Open(std::string const& path, DWORD access, DWORD share, DWORD disposition,
        std::string& error)
    {
        HANDLE const file = CreateFileW(Widen(path).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
            nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = LastErrorText();
            return nullptr;
        }
        return std::make_unique<WindowsDocumentFile>(file, access == GENERIC_WRITE);
    }
};

}

DocumentFiles const& PlatformDocumentFiles()
{
    static WindowsDocumentFiles const files;
    return files;
}

}
