/*
 * Keeps a bounded list of file paths, newest first, carries it to and from a settings store and
 * words its menu entries. Paths come in through Add, which makes them full and drops duplicates,
 * or through ReadList, which takes the stored strings as they are. Numbers in a store go through
 * its string entries unless it overrides that.
 */
#include "app/framework/RecentFileList.h"

#include <algorithm>
#include <charconv>

namespace tarvik {

std::optional<int> SettingsStore::GetInt(std::string const& section, std::string const& entry) const
{
    auto const text = GetString(section, entry);
    if (!text)
        return std::nullopt;
    int value = 0;
    // Parsing stops at the first character that does not belong, so the end is tested as well:
    // "12" gives 12, while "12x", an empty text or a number too big for int gives nothing.
    auto const [end, fault] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (fault != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

void SettingsStore::WriteInt(std::string const& section, std::string const& entry, int value)
{
    WriteString(section, entry, std::to_string(value));
}

namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: a UTF-8 continuation byte counts with the byte it continues.
std::size_t Length(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The first `count` characters of `text`.
std::string_view Head(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    // Stops at the first byte of the character after the last one wanted, so no character is cut
    // in the middle.
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(text[end]) && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

// Empty parts are kept: "/a/b" gives "", "a" and "b". There is at least one part even for an empty
// path, so back() on the result is valid.
std::vector<std::string> Split(std::string_view path, char separator)
{
    std::vector<std::string> parts;
    for (;;) {
        std::size_t const at = path.find(separator);
        parts.emplace_back(path.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        path.remove_prefix(at + 1);
    }
}

}

RecentFileList::RecentFileList(int size, std::string section, std::string entryPrefix, FileNames const& names)
    : m_size(size)
    , m_section(std::move(section))
    , m_entryPrefix(std::move(entryPrefix))
    , m_names(&names)
{
}

void RecentFileList::Add(std::string const& path)
{
    std::string const full = m_names->FullPath(path);
    // The old entry goes first, so a file is listed once, under the path it was last added with.
    std::erase_if(m_files, [&](std::string const& file) { return m_names->SameFile(file, full); });
    m_files.insert(m_files.begin(), full);
    if (m_files.size() > static_cast<std::size_t>(m_size))
        m_files.resize(static_cast<std::size_t>(m_size));
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count())
        m_files.erase(m_files.begin() + index);
}

std::string RecentFileList::MenuText(int index) const
{
    std::string name;
    // A single & would mark a shortcut key in the menu. Doubling comes after the shortening, so a
    // label can be longer than kDisplayLength.
    for (char const c : AbbreviateName(m_names->NativePath(At(index)), kDisplayLength, m_names->Separator())) {
        name.push_back(c);
        if (c == '&')
            name.push_back('&');
    }
    return "&" + std::to_string(index + 1) + " " + name;
}

void RecentFileList::ReadList(SettingsStore const& store)
{
    m_files.clear();
    // Missing or empty entries are skipped and the gap closes: stored entries 1 and 3 become
    // indexes 0 and 1.
    for (int entry = 1; entry <= m_size; ++entry) {
        auto const file = store.GetString(m_section, EntryName(entry));
        if (file && !file->empty())
            m_files.push_back(*file);
    }
}

void RecentFileList::WriteList(SettingsStore& store) const
{
    // Entries past the end are removed, or a list that became shorter would bring old files back
    // at the next ReadList.
    for (int entry = 1; entry <= m_size; ++entry) {
        if (entry <= Count())
            store.WriteString(m_section, EntryName(entry), At(entry - 1));
        else
            store.RemoveEntry(m_section, EntryName(entry));
    }
}

std::string AbbreviateName(std::string_view path, int maxLength, char separator)
{
    auto const limit = static_cast<std::size_t>(std::max(maxLength, 0));
    if (Length(path) <= limit)
        return std::string(path);
    std::vector<std::string> parts = Split(path, separator);
    std::string const name = parts.back();
    parts.pop_back();
    // The 1 is the separator between "..." and the name.
    if (Length(name) + kEllipsis.size() + 1 > limit) {
        if (Length(name) <= limit)
            return name;
        return std::string(Head(name, limit - std::min(limit, kEllipsis.size()))) + std::string(kEllipsis);
    }
    // Keep the root, then as many trailing folders as fit.
    std::string root;
    if (!parts.empty()) {
        root = parts.front() + separator;
        parts.erase(parts.begin());
    }
    std::string tail = separator + name;
    // With a limit of 20, "/home/user/docs/a.txt" (21) starts from the tail "/a.txt"; "docs"
    // brings the total to 15 and "user" to 20, "home" no longer fits, and the result is
    // "/.../user/docs/a.txt".
    while (!parts.empty() && Length(root) + kEllipsis.size() + 1 + Length(parts.back()) + Length(tail) <= limit) {
        tail = separator + parts.back() + tail;
        parts.pop_back();
    }
    if (parts.empty())
        return root + tail.substr(1);
    if (Length(root) + kEllipsis.size() + Length(tail) <= limit)
        return root + std::string(kEllipsis) + tail;
    // Only the root was too long here: the test on the name above has made sure that "..." and the
    // tail fit.
    return std::string(kEllipsis) + tail;
}

}
