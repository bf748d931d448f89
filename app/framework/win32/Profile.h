#pragma once

#include "app/framework/RecentFileList.h"

#include <optional>
#include <string>

namespace tarvik {

// The settings store: the registry under HKEY_CURRENT_USER\software\<organisation>\<application>,
// one key per section, created when first written. Names and texts UTF-8.
class ProfileStore final : public SettingsStore {
public:
    ProfileStore(std::string const& organisation, std::string const& application);

    std::optional<std::string> GetString(std::string const& section, std::string const& entry) const override;
    void WriteString(std::string const& section, std::string const& entry, std::string const& value) override;
    // Removing an entry that is not there succeeds.
    void RemoveEntry(std::string const& section, std::string const& entry) override;
    // Numbers as the registry keeps them (a DWORD); nothing when the entry is not there or no number.
    std::optional<int> GetInt(std::string const& section, std::string const& entry) const override;
    void WriteInt(std::string const& section, std::string const& entry, int value) override;

private:
    std::wstring SectionKey(std::string const& section) const;

    std::wstring m_key;
};

}
