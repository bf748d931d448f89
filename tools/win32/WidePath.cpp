/*
 * Prepares paths for the wide Windows calls and turns Win32 errors into errno values. WidePath
 * converts from UTF-8 and lengthens only where needed, FolderOf cuts a path by its text alone
 * without asking the disk, and ErrnoOf maps several codes to one. They share no state and need no
 * order of calls.
 */
#include "tools/win32/WidePath.h"

#include "world/Utf16.h"

#include <windows.h>

#include <cerrno>
#include <vector>

namespace tarvik {

std::wstring WidePath(std::string const& utf8)
{
    std::wstring const path = Utf16Of<wchar_t>(utf8);
    constexpr std::wstring_view kExtended = L"\\\\?\\";
    // MAX_PATH is 260 and counts the terminating null, so 259 units pass unchanged and 260 do not.
    // A path already prefixed must not get a second prefix.
    if (path.size() < MAX_PATH || path.starts_with(kExtended) || path.starts_with(L"\\\\.\\"))
        return path;
    // Relative parts and forward slashes are not resolved behind the prefix, so the path is made
    // full first. This call's size includes the null; the next call's length does not.
    DWORD const size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::vector<wchar_t> full(size);
    DWORD const length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    std::wstring const absolute(full.data(), length);
    // \\server\share becomes \\?\UNC\server\share, the prefix taking the place of both leading
    // backslashes.
    if (absolute.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + absolute.substr(2);
    return std::wstring(kExtended) + absolute;
}

std::wstring FolderOf(std::wstring const& path)
{
    std::size_t const slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        // "C:name" lies in drive C's current folder.
        if (path.size() >= 2 && path[1] == L':')
            return path.substr(0, 2);
        return L".";
    }
    // A root keeps its separator: "C:\", "\".
    if (slash == 0 || (slash == 2 && path[1] == L':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

int ErrnoOf(unsigned long win32Error)
{
    switch (win32Error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    default:
        return EIO;
    }
}

}
