/*
 * Keeps a bounded list of full paths, newest first, and turns them into short menu texts. Add
 * relies on SameFile to recognise a file under another spelling of its path. ReadList and
 * WriteList move the list to and from numbered profile entries that start at 1.
 */
#include "app/framework/win32/RecentFileList.h"

#include "app/framework/win32/Profile.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace tarvik {

namespace {

std::wstring const kEllipsis = L"...";
constexpr wchar_t kSeparator = L'\\';

struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(FileIdentity const&) const = default;
};

std::optional<FileIdentity> IdentityOf(std::wstring const& path)
{
    // Access 0 asks only for the file's attributes, and full sharing avoids conflicts with
    // programs that have it open. The backup flag lets folders be opened too.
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

// "C:\a\b.txt" gives "C:", "a", "b.txt". There is at least one part even for an empty path, so
// callers may use back().
std::vector<std::wstring> Split(std::wstring const& path)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t const separator = path.find(kSeparator, start);
        parts.push_back(path.substr(start, separator - start));
        if (separator == std::wstring::npos)
            return parts;
        start = separator + 1;
    }
}

}

std::wstring FullPathOf(std::wstring const& path)
{
    // This length includes the NUL, the one returned by the second call does not, so the resize
    // trims it.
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
    // Volume and file index match even when the paths differ, as with hard links. If either file
    // cannot be opened, the full paths are compared without regard to case.
    if (first && second)
        return *first == *second;
    std::wstring const left = FullPathOf(a), right = FullPathOf(b);
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
               static_cast<int>(right.size()), TRUE)
        == CSTR_EQUAL;
}

RecentFileList::RecentFileList(int size, std::wstring section, std::wstring entryPrefix)
    : m_size(size)
    , m_section(std::move(section))
    , m_entryPrefix(std::move(entryPrefix))
{
}

void RecentFileList::Add(std::wstring const& path)
{
    std::wstring const full = FullPathOf(path);
    // Erasing before inserting moves a file that is already listed to the front instead of
    // duplicating it.
    std::erase_if(m_files, [&](std::wstring const& file) { return SameFile(file, full); });
    m_files.insert(m_files.begin(), full);
    if (m_files.size() > static_cast<std::size_t>(m_size))
        m_files.resize(static_cast<std::size_t>(m_size));
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count())
        m_files.erase(m_files.begin() + index);
}

std::wstring RecentFileList::MenuText(int index) const
{
    std::wstring name;
    for (wchar_t const c : AbbreviateName(At(index), kDisplayLength)) {
        name.push_back(c);
        // A single ampersand would mark an access key: "R&D.txt" at index 0 becomes "&1 R&&D.txt".
        if (c == L'&')
            name.push_back(L'&');
    }
    return L"&" + std::to_wstring(index + 1) + L" " + name;
}

void RecentFileList::ReadList(Profile const& profile)
{
    m_files.clear();
    for (int entry = 1; entry <= m_size; ++entry) {
        auto const file = profile.GetString(m_section, EntryName(entry));
        // Missing or empty entries are skipped, so the list closes up over gaps.
        if (file && !file->empty())
            m_files.push_back(*file);
    }
}

void RecentFileList::WriteList(Profile const& profile) const
{
    for (int entry = 1; entry <= m_size; ++entry) {
        if (entry <= Count())
            profile.WriteString(m_section, EntryName(entry), At(entry - 1));
        else
            profile.RemoveEntry(m_section, EntryName(entry));
    }
}

// For "C:\docs\work\file.txt" and a limit of 20, "work" still fits and "docs" does not, giving
// "C:\...\work\file.txt", exactly 20 characters.
std::wstring AbbreviateName(std::wstring const& path, int maxLength)
{
    auto const limit = static_cast<std::size_t>(maxLength);
    if (path.size() <= limit)
        return path;
    std::vector<std::wstring> parts = Split(path);
    std::wstring const name = parts.back();
    parts.pop_back();
    // No room for "...\" before the name: the name stands alone, or is cut. At a limit of 10, its
    // first 7 characters and the ellipsis remain.
    if (name.size() + kEllipsis.size() + 1 > limit) {
        if (name.size() <= limit)
            return name;
        return name.substr(0, limit - kEllipsis.size()) + kEllipsis;
    }
    // Keep the root, then as many trailing folders as fit.
    std::wstring root;
    if (!parts.empty()) {
        root = parts.front() + kSeparator;
        parts.erase(parts.begin());
    }
    std::wstring tail = kSeparator + name;
    while (!parts.empty() && root.size() + kEllipsis.size() + 1 + parts.back().size() + tail.size() <= limit) {
        tail = kSeparator + parts.back() + tail;
        parts.pop_back();
    }
    // No folder was left out, so no ellipsis is needed; the root already ends in a separator, and
    // the tail's own is dropped.
    if (parts.empty())
        return root + tail.substr(1);
    if (root.size() + kEllipsis.size() + tail.size() <= limit)
        return root + kEllipsis + tail;
    return kEllipsis + tail;
}

}
