#pragma once

#include <string>
#include <vector>

namespace tarvik {

class Profile;

// The most recently opened or saved files, newest first, kept in the settings store as
// <section>\<prefix>1 .. <prefix>N.
class RecentFileList {
public:
    static constexpr int kDisplayLength = 30;

    RecentFileList(int size, std::wstring section, std::wstring entryPrefix);

    int Capacity() const { return m_size; }
    int Count() const { return static_cast<int>(m_files.size()); }
    bool IsEmpty() const { return m_files.empty(); }
    std::wstring const& At(int index) const { return m_files.at(static_cast<std::size_t>(index)); }

    // A file already on the list moves to the front.
    void Add(std::wstring const& path);
    void Remove(int index);

    // "&1 name", the path shortened to kDisplayLength characters, its own & doubled.
    std::wstring MenuText(int index) const;

    void ReadList(Profile const& profile);
    void WriteList(Profile const& profile) const;

private:
    std::wstring EntryName(int entry) const { return m_entryPrefix + std::to_wstring(entry); }

    int m_size { 4 };
    std::wstring m_section;
    std::wstring m_entryPrefix;
    std::vector<std::wstring> m_files;
};

// The full path of `path`, against the current folder.
std::wstring FullPathOf(std::wstring const& path);

// Whether two paths name the same file: the same file on disk when both exist, else the same
// full path, letters compared without case as Windows does.
bool SameFile(std::wstring const& a, std::wstring const& b);

// Shortens a path to at most maxLength characters: whole when it fits, else the root and the
// last folders that fit around "...", else the file name alone, cut if need be.
std::wstring AbbreviateName(std::wstring const& path, int maxLength);

}
