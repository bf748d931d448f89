#include "app/framework/win32/Profile.h"

#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <cstring>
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

    // The value's bytes where it is of `type`.
    std::optional<std::vector<BYTE>> Read(std::string const& entry, DWORD type) const
    {
        std::wstring const name = Widen(entry);
        DWORD found = 0;
        DWORD bytes = 0;
        if (!m_key || RegQueryValueExW(m_key, name.c_str(), nullptr, &found, nullptr, &bytes) != ERROR_SUCCESS
            || found != type)
            return std::nullopt;
        std::vector<BYTE> data(bytes + sizeof(wchar_t), 0);
        if (RegQueryValueExW(m_key, name.c_str(), nullptr, &found, data.data(), &bytes) != ERROR_SUCCESS)
            return std::nullopt;
        return data;
    }
    void Write(std::string const& entry, DWORD type, void const* data, std::size_t bytes) const
    {
        if (m_key)
            RegSetValueExW(m_key, Widen(entry).c_str(), 0, type, static_cast<BYTE const*>(data), static_cast<DWORD>(bytes));
    }

private:
    HKEY m_key { nullptr };
};

}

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
    auto const data = Key(SectionKey(section)).Read(entry, REG_SZ);
    if (!data)
        return std::nullopt;
    return Narrow(reinterpret_cast<wchar_t const*>(data->data()));
}

void ProfileStore::WriteString(std::string const& section, std::string const& entry, std::string const& value)
{
    std::wstring const wide = Widen(value);
    Key(SectionKey(section)).Write(entry, REG_SZ, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

std::optional<int> ProfileStore::GetInt(std::string const& section, std::string const& entry) const
{
    auto const data = Key(SectionKey(section)).Read(entry, REG_DWORD);
    if (!data || data->size() < sizeof(DWORD))
        return std::nullopt;
    DWORD value = 0;
    std::memcpy(&value, data->data(), sizeof value);
    return static_cast<int>(value);
}

void ProfileStore::WriteInt(std::string const& section, std::string const& entry, int value)
{
    auto const data = static_cast<DWORD>(value);
    Key(SectionKey(section)).Write(entry, REG_DWORD, &data, sizeof data);
}

void ProfileStore::RemoveEntry(std::string const& section, std::string const& entry)
{
    Key const key(SectionKey(section));
    if (key.Get())
        RegDeleteValueW(key.Get(), Widen(entry).c_str());
}

}
