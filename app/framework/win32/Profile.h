#pragma once

#include "app/framework/RecentFileList.h"

#include <optional>
#include <string>
#include <utility>

namespace tarvik {

// The settings store: the registry under HKEY_CURRENT_USER\software\<organisation>\<application>,
// one key per section. Keys are created when first opened.
class Profile {
public:
    Profile(std::wstring organisation, std::wstring application);

    std::wstring SectionKey(std::wstring const& section) const;

    std::optional<std::wstring> GetString(std::wstring const& section, std::wstring const& entry) const;
    bool WriteString(std::wstring const& section, std::wstring const& entry, std::wstring const& value) const;
    // Nothing when the entry is not there or no number.
    std::optional<int> GetInt(std::wstring const& section, std::wstring const& entry) const;
    bool WriteInt(std::wstring const& section, std::wstring const& entry, int value) const;
    // Removing an entry that is not there succeeds.
    bool RemoveEntry(std::wstring const& section, std::wstring const& entry) const;

private:
    std::wstring m_organisation;
    std::wstring m_application;
};

// The registry as the framework's store.
class ProfileStore final : public SettingsStore {
public:
    explicit ProfileStore(Profile profile)
        : m_profile(std::move(profile))
    {
    }

    std::optional<std::string> GetString(std::string const& section, std::string const& entry) const override;
    void WriteString(std::string const& section, std::string const& entry, std::string const& value) override;
    void RemoveEntry(std::string const& section, std::string const& entry) override;
    // Numbers as the registry keeps them.
    std::optional<int> GetInt(std::string const& section, std::string const& entry) const override;
    void WriteInt(std::string const& section, std::string const& entry, int value) override;

private:
    Profile m_profile;
};

}
