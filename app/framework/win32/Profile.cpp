/*
 * Reads and writes settings as registry values, with m_key as the common prefix and the section as
 * its last part. Names and texts are converted between UTF-8 and UTF-16 on the way. Reads report
 * failure as an empty optional, while writes ignore it.
 */
#include "app/framework/win32/Profile.h"

#include "app/framework/win32/Unicode.h"

#include <windows.h>

namespace tarvik {

ProfileStore::ProfileStore(std::string const& organisation, std::string const& application)
    : m_key(L"software\\" + Widen(organisation) + L"\\" + Widen(application) + L"\\")
{
}

std::wstring ProfileStore::SectionKey(std::string const& section) const
{
    return m_key + Widen(section);
}

std::optional<std::string> ProfileStore::GetString(std::string const& section, std::string const& entry) const
{
    std::wstring const key = SectionKey(section), name = Widen(entry);
    DWORD bytes = 0;
    // The first call only asks for the size in bytes; a missing entry or one that is not a REG_SZ
    // ends here.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // Up to the NUL that the system ends it with.
    return Narrow(text.c_str());
}

void ProfileStore::WriteString(std::string const& section, std::string const& entry, std::string const& value)
{
    std::wstring const wide = Widen(value);
    // The size is in bytes and includes the NUL: "abc" is (3 + 1) * 2 = 8.
    RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), Widen(entry).c_str(), REG_SZ, wide.c_str(),
        static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

std::optional<int> ProfileStore::GetInt(std::string const& section, std::string const& entry) const
{
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), Widen(entry).c_str(), RRF_RT_REG_DWORD, nullptr,
            &value, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<int>(value);
}

void ProfileStore::WriteInt(std::string const& section, std::string const& entry, int value)
{
    // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and GetInt casts it
    // back to -1.
    auto const data = static_cast<DWORD>(value);
    RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), Widen(entry).c_str(), REG_DWORD, &data, sizeof data);
}

void ProfileStore::RemoveEntry(std::string const& section, std::string const& entry)
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), Widen(entry).c_str());
}

}
