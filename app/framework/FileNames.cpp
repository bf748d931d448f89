/*
 * Converts UTF-8 paths to full or native form and compares them through std::filesystem, falling
 * back to the text of the path when the system reports an error.
 */
#include "app/framework/RecentFileList.h"

#include <filesystem>
#include <system_error>

namespace tarvik {

namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 whatever the system's own narrow encoding.
fs::path PathOf(std::string const& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(fs::path const& path)
{
    std::u8string const text = path.u8string();
    return std::string(text.begin(), text.end());
}

}

SystemFileNames::SystemFileNames(SameName sameName, bool writtenInFull)
    : m_sameName(sameName)
    , m_writtenInFull(writtenInFull)
{
}

std::string SystemFileNames::FullPath(std::string const& path) const
{
    std::error_code error;
    fs::path const full = fs::absolute(PathOf(path), error);
    // Normalising works on the text alone: "/a/./b/../c" becomes "/a/c" without looking at
    // symbolic links.
    return error ? path : Utf8Of(full.lexically_normal());
}

bool SystemFileNames::SameFile(std::string const& a, std::string const& b) const
{
    std::error_code error;
    bool const same = fs::equivalent(PathOf(a), PathOf(b), error);
    // The comparison fails when neither file exists, so the platform's rule for equal names then
    // decides on the full paths.
    return error ? m_sameName(FullPath(a), FullPath(b)) : same;
}

std::string SystemFileNames::NativePath(std::string const& path) const
{
    // Without the full form only the separators change: "a/b" becomes "a\b" on Windows and stays
    // the same elsewhere.
    return m_writtenInFull ? FullPath(path) : Utf8Of(PathOf(path).make_preferred());
}

char SystemFileNames::Separator() const
{
    return static_cast<char>(fs::path::preferred_separator);
}

}
