#include "app/framework/win32/FileNames.h"

#include "app/framework/RecentFileList.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <optional>

namespace tarvik {

namespace {

struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(FileIdentity const&) const = default;
};

std::optional<FileIdentity> IdentityOf(std::wstring const& path)
{
    HANDLE const file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    bool const known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity { info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow };
}

}

std::wstring FullPathOf(std::wstring const& path)
{
    DWORD const length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    DWORD const written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    full.resize(written);
    return full;
}

bool SameFile(std::wstring const& a, std::wstring const& b)
{
    auto const first = IdentityOf(a);
    auto const second = IdentityOf(b);
    if (first && second)
        return *first == *second;
    std::wstring const left = FullPathOf(a), right = FullPathOf(b);
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
               static_cast<int>(right.size()), TRUE)
        == CSTR_EQUAL;
}

namespace {

class WindowsFileNames final : public FileNames {
public:
    std::string FullPath(std::string const& path) const override { return Narrow(FullPathOf(Widen(path))); }
    bool SameFile(std::string const& a, std::string const& b) const override
    {
        return tarvik::SameFile(Widen(a), Widen(b));
    }
    // As Windows writes it: in full, with its own separators.
    std::string NativePath(std::string const& path) const override { return FullPath(path); }
    char Separator() const override { return '\\'; }
};

}

FileNames const& PlatformFileNames()
{
    static WindowsFileNames const names;
    return names;
}

}
