/*
 * Adapts a QSettings object to the settings interface the framework uses, so that its code need
 * not know Qt's class.
 */
#pragma once

#include "app/framework/RecentFileList.h"

#include <QSettings>

namespace tarvik {

// Qt's settings as the framework's store: a section is a group.
class QtSettingsStore final : public SettingsStore {
public:
    explicit QtSettingsStore(QSettings& settings)
        : m_settings(settings)
    {
    }

    std::optional<std::string> GetString(std::string const& section, std::string const& entry) const override;
    void WriteString(std::string const& section, std::string const& entry, std::string const& value) override;
    void RemoveEntry(std::string const& section, std::string const& entry) override;

private:
    // Borrowed, not owned: the settings must outlive this store.
    QSettings& m_settings;
};

}
