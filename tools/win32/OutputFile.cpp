#include "tools/CommandError.h"
#include "tools/FileAccess.h"
#include "tools/win32/WidePath.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>

namespace tarvik {

namespace {

// The longest name of one folder entry, in UTF-16 units, on NTFS, FAT32 and exFAT alike.
constexpr std::size_t kMaxName = 255;
// Tries at a free name for the new file before giving up.
constexpr int kNameTries = 100;
// The longest single WriteFile.
constexpr std::size_t kMaxWrite = 1 << 30;

std::string ReadOnlyText(std::string const& path)
{
    return path + ": the file is read-only; make it writable (attrib -r) or remove it first";
}

[[noreturn]] void Fail(std::string const& path, DWORD error)
{
    throw CommandFailure(FileErrorText(path, ErrnoOf(error)));
}

class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle() { Close(); }
    Handle(Handle const&) = delete;
    Handle& operator=(Handle const&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    bool Close()
    {
        bool closed = true;
        if (IsValid())
            closed = CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

enum class Kind { Missing, File, Device };

struct Target {
    std::wstring resolved {};
    Kind kind { Kind::Missing };
};

// Where a link (a symbolic link or a junction) ends up: the final path of the file it opens.
std::wstring FinalPathOf(HANDLE handle, std::wstring const& fallback)
{
    DWORD const size = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
    if (size == 0)
        return fallback;
    std::wstring path(size, L'\0');
    DWORD const length = GetFinalPathNameByHandleW(handle, path.data(), size, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= size)
        return fallback;
    path.resize(length);
    return path;
}

// Follows a link and refuses what can never take the output: a folder, a read-only file, a file
// in a folder that is missing or that is no folder.
Target Inspect(std::string const& path)
{
    Target target { WidePath(path) };
    // Opened for no access at all, which any file and folder allows, to learn what it is.
    Handle const entry(CreateFileW(target.resolved.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (entry.IsValid()) {
        if (GetFileType(entry.Get()) != FILE_TYPE_DISK) {
            target.kind = Kind::Device;
            return target;
        }
        BY_HANDLE_FILE_INFORMATION info {};
        if (!GetFileInformationByHandle(entry.Get(), &info))
            Fail(path, GetLastError());
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            throw CommandFailure(FileErrorText(path, EISDIR));
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            throw CommandFailure(ReadOnlyText(path));
        DWORD const attributes = GetFileAttributesW(target.resolved.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            target.resolved = FinalPathOf(entry.Get(), target.resolved);
        target.kind = Kind::File;
        return target;
    }
    DWORD const error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        Fail(path, error);
    // The new file is made in the folder, so the folder must be there.
    DWORD const folder = GetFileAttributesW(FolderOf(target.resolved).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES)
        Fail(path, GetLastError());
    if ((folder & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throw CommandFailure(FileErrorText(path, ENOTDIR));
    return target;
}

// Zero on success, else the Win32 error of the failed write.
DWORD WriteAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        DWORD const chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxWrite));
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            return GetLastError();
        bytes.remove_prefix(written);
    }
    return 0;
}

std::wstring NameSuffix(unsigned attempt)
{
    LARGE_INTEGER counter {};
    QueryPerformanceCounter(&counter);
    unsigned long long value = static_cast<unsigned long long>(counter.QuadPart) * 2654435761u
        ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^ attempt;
    std::wstring suffix = L".";
    constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 6; ++i, value /= 36)
        suffix += kDigits[value % 36];
    return suffix;
}

// The new file beside the target: the target's own name and a suffix, or, where that would pass
// the limit on a name's length, a short name of the tool's own.
std::wstring TemporaryName(std::wstring const& resolved, unsigned attempt)
{
    std::wstring const suffix = NameSuffix(attempt);
    std::size_t const slash = resolved.find_last_of(L"\\/:");
    std::size_t const nameLength = slash == std::wstring::npos ? resolved.size() : resolved.size() - slash - 1;
    if (nameLength + suffix.size() <= kMaxName)
        return resolved + suffix;
    return resolved.substr(0, slash + 1) + L".tarvik-strategy" + suffix;
}

// The bytes go to a new file beside the target, on the disk before it takes the target's place,
// so that a failure (a full disk, say) leaves the old file as it was and nothing else behind.
// ReplaceFile keeps the old file's attributes and access rights, as the POSIX edition keeps its
// permission bits and owner.
void Replace(std::string const& path, Target const& target, std::string_view bytes)
{
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < kNameTries && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(target.resolved, attempt);
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (created == INVALID_HANDLE_VALUE)
        Fail(path, GetLastError());
    Handle file(created);
    auto const fail = [&](DWORD error) {
        file.Close();
        DeleteFileW(temporary.c_str());
        Fail(path, error);
    };
    if (DWORD const error = WriteAll(file.Get(), bytes); error != 0)
        fail(error);
    if (!FlushFileBuffers(file.Get()))
        fail(GetLastError());
    if (!file.Close())
        fail(GetLastError());
    bool const replaced = target.kind == Kind::File
        ? ReplaceFileW(target.resolved.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
        : MoveFileExW(temporary.c_str(), target.resolved.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced)
        fail(GetLastError());
}

// A device (NUL, CON, a pipe) takes the bytes as they come; there is nothing to replace.
void WriteThrough(std::string const& path, Target const& target, std::string_view bytes)
{
    Handle device(CreateFileW(target.resolved.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!device.IsValid())
        Fail(path, GetLastError());
    if (DWORD const error = WriteAll(device.Get(), bytes); error != 0)
        Fail(path, error);
}

}

void CheckOutputPath(std::string const& path)
{
    Inspect(path);
}

void WriteOutputPath(std::string const& path, std::string_view bytes)
{
    Target const target = Inspect(path);
    if (target.kind == Kind::Device)
        WriteThrough(path, target, bytes);
    else
        Replace(path, target, bytes);
}

}
