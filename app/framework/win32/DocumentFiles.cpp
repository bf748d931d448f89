#include "app/framework/win32/DocumentFiles.h"

#include "app/framework/Document.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarvik {

namespace {

// The system's errors that have words of ours.
using KnownFault = std::pair<DWORD, FileFault>;
constexpr KnownFault kKnownFaults[] {
    { ERROR_FILE_NOT_FOUND, FileFault::Missing },
    { ERROR_PATH_NOT_FOUND, FileFault::NoFolder },
    { ERROR_BAD_NETPATH, FileFault::NoFolder },
    { ERROR_ACCESS_DENIED, FileFault::Denied },
    { ERROR_WRITE_PROTECT, FileFault::Denied },
    { ERROR_SHARING_VIOLATION, FileFault::InUse },
    { ERROR_LOCK_VIOLATION, FileFault::InUse },
    { ERROR_INVALID_NAME, FileFault::BadName },
    { ERROR_BAD_PATHNAME, FileFault::BadName },
    { ERROR_FILENAME_EXCED_RANGE, FileFault::BadName },
    { ERROR_DIRECTORY, FileFault::BadName },
    { ERROR_DISK_FULL, FileFault::DiskFull },
    { ERROR_HANDLE_DISK_FULL, FileFault::DiskFull },
    { ERROR_NOT_READY, FileFault::NotReady },
};

// A file read in place.
class ReadDocumentFile final : public DocumentFile {
public:
    explicit ReadDocumentFile(HANDLE file)
        : m_file(file)
    {
    }
    ~ReadDocumentFile() override { CloseHandle(m_file); }

    bool IsStoring() const override { return false; }
    std::size_t Read(char* data, std::size_t size) override
    {
        DWORD read = 0;
        if (!ReadFile(m_file, data, static_cast<DWORD>(size), &read, nullptr))
            return 0;
        return read;
    }
    void Write(std::string_view) override { }
    bool Commit(std::string&) override { return true; }

private:
    HANDLE m_file;
};

// A file written beside its target, which it replaces only once all of it is on the disk: a
// failure (a full disk, say) or a save given up leaves the old file as it was and nothing else.
class SavedDocumentFile final : public DocumentFile {
public:
    SavedDocumentFile(HANDLE file, std::wstring temporary, std::wstring target)
        : m_file(file)
        , m_temporary(std::move(temporary))
        , m_target(std::move(target))
    {
    }
    ~SavedDocumentFile() override
    {
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
        if (!m_committed)
            DeleteFileW(m_temporary.c_str());
    }

    bool IsStoring() const override { return true; }
    std::size_t Read(char*, std::size_t) override { return 0; }
    void Write(std::string_view bytes) override
    {
        while (m_error == 0 && !bytes.empty()) {
            DWORD written = 0;
            DWORD const chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kMaxWrite));
            if (!WriteFile(m_file, bytes.data(), chunk, &written, nullptr))
                m_error = GetLastError();
            bytes.remove_prefix(written);
        }
    }
    bool Commit(std::string& error) override
    {
        if (m_error == 0 && !FlushFileBuffers(m_file))
            m_error = GetLastError();
        if (!CloseHandle(m_file) && m_error == 0)
            m_error = GetLastError();
        m_file = INVALID_HANDLE_VALUE;
        // ReplaceFile keeps the old file's attributes and access rights; a new file is moved.
        bool const exists = GetFileAttributesW(m_target.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (m_error == 0
            && !(exists ? ReplaceFileW(m_target.c_str(), m_temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                        : MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)))
            m_error = GetLastError();
        m_committed = m_error == 0;
        if (!m_committed)
            error = ErrorReason(m_error);
        return m_committed;
    }

private:
    // WriteFile takes at most a DWORD's worth at once.
    static constexpr std::size_t kMaxWrite = 1u << 30;

    HANDLE m_file;
    std::wstring m_temporary;
    std::wstring m_target;
    DWORD m_error { 0 };
    bool m_committed { false };
};

// No file, for the reason the system's error `code` gives.
std::unique_ptr<DocumentFile> Refused(DWORD code, std::string& error)
{
    error = ErrorReason(code);
    return nullptr;
}

class WindowsDocumentFiles final : public DocumentFiles {
public:
    std::unique_ptr<DocumentFile> OpenToRead(std::string const& path, std::string& error) const override
    {
        HANDLE const file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return Refused(GetLastError(), error);
        return std::make_unique<ReadDocumentFile>(file);
    }

    std::unique_ptr<DocumentFile> OpenToWrite(std::string const& path, std::string& error) const override
    {
        std::wstring const target = Widen(path);
        // The file is opened to write, and left as it is, so that a read-only file or one that
        // another program holds is refused now, as writing it in place would be.
        DWORD const attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return Refused(ERROR_ACCESS_DENIED, error);
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            HANDLE const existing = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (existing == INVALID_HANDLE_VALUE)
                return Refused(GetLastError(), error);
            CloseHandle(existing);
        }
        std::size_t const slash = target.find_last_of(L"\\/");
        std::wstring const folder = slash == std::wstring::npos ? L"." : target.substr(0, slash + 1);
        // A new file of a unique name in the target's folder, so that replacing is a rename.
        wchar_t temporary[MAX_PATH] {};
        if (GetTempFileNameW(folder.c_str(), L"tvk", 0, temporary) == 0) {
            DWORD const code = GetLastError();
            // Asked for a name in a folder that is not there, it calls the folder's name invalid.
            return Refused(GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES ? ERROR_PATH_NOT_FOUND : code, error);
        }
        HANDLE const file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            DWORD const code = GetLastError();
            DeleteFileW(temporary);
            return Refused(code, error);
        }
        return std::make_unique<SavedDocumentFile>(file, temporary, target);
    }
};

}

std::string ErrorReason(unsigned long code)
{
    auto const known = std::ranges::find(kKnownFaults, code, &KnownFault::first);
    return known == std::end(kKnownFaults) ? SystemErrorReason(code) : FileFaultReason(known->second);
}

DocumentFiles const& PlatformDocumentFiles()
{
    static WindowsDocumentFiles const files;
    return files;
}

}
