#include "app/framework/win32/Profile.h"

#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <vector>

namespace tarvik {

namespace {

// An open key, closed when it goes.
class Key {
public:
    explicit Key(std::wstring const& path)
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key,
                nullptr)
            != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    Key(Key const&) = delete;
    Key& operator=(Key const&) = delete;

    HKEY Get() const { return m_key; }

private:
    HKEY m_key { nullptr };
};

}

Profile::Profile(std::wstring organisation, std::wstring application)
    : m_organisation(std::move(organisation))
    , m_application(std::move(application))
{
}

std::wstring Profile::SectionKey(std::wstring const& section) const
{
    return L"software\\" + m_organisation + L"\\" + m_application + L"\\" + section;
}

std::optional<std::wstring> Profile::GetString(std::wstring const& section, std::wstring const& entry) const
{
    Key const key(SectionKey(section));
    if (!key.Get())
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key.Get(), entry.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.Get(), entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer.data());
}

bool Profile::WriteString(std::wstring const& section, std::wstring const& entry, std::wstring const& value) const
{
    Key const key(SectionKey(section));
    auto const bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return key.Get()
        && RegSetValueExW(key.Get(), entry.c_str(), 0, REG_SZ, reinterpret_cast<BYTE const*>(value.c_str()), bytes)
        == ERROR_SUCCESS;
}

std::optional<int> Profile::GetInt(std::wstring const& section, std::wstring const& entry) const
{
    Key const key(SectionKey(section));
    if (!key.Get())
        return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (RegQueryValueExW(key.Get(), entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes)
            != ERROR_SUCCESS
        || type != REG_DWORD)
        return std::nullopt;
    return static_cast<int>(value);
}

bool Profile::WriteInt(std::wstring const& section, std::wstring const& entry, int value) const
{
    Key const key(SectionKey(section));
    auto const data = static_cast<DWORD>(value);
    return key.Get()
        && RegSetValueExW(key.Get(), entry.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE const*>(&data), sizeof data)
        == ERROR_SUCCESS;
}

bool Profile::RemoveEntry(std::wstring const& section, std::wstring const& entry) const
{
    Key const key(SectionKey(section));
    if (!key.Get())
        return false;
    LSTATUS const status = RegDeleteValueW(key.Get(), entry.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::optional<std::string> ProfileStore::GetString(std::string const& section, std::string const& entry) const
{
    auto const value = m_profile.GetString(Widen(section), Widen(entry));
    if (!value)
        return std::nullopt;
    return Narrow(*value);
}

void ProfileStore::WriteString(std::string const& section, std::string const& entry, std::string const& value)
{
    m_profile.WriteString(Widen(section), Widen(entry), Widen(value));
}

void ProfileStore::RemoveEntry(std::string const& section, std::string const& entry)
{
    m_profile.RemoveEntry(Widen(section), Widen(entry));
}

std::optional<int> ProfileStore::GetInt(std::string const& section, std::string const& entry) const
{
    return m_profile.GetInt(Widen(section), Widen(entry));
}

void ProfileStore::WriteInt(std::string const& section, std::string const& entry, int value)
{
    m_profile.WriteInt(Widen(section), Widen(entry), value);
}

}
