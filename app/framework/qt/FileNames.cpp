#include "app/framework/qt/FileNames.h"

namespace tarvik {

namespace {

QString KeyOf(std::string const& section, std::string const& entry)
{
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}

}

FileNames const& PlatformFileNames()
{
    // Names compared as they are; a path told as it was given.
    static SystemFileNames const names([](std::string const& a, std::string const& b) { return a == b; }, false);
    return names;
}

std::optional<std::string> QtSettingsStore::GetString(std::string const& section, std::string const& entry) const
{
    QVariant const value = m_settings.value(KeyOf(section, entry));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

void QtSettingsStore::WriteString(std::string const& section, std::string const& entry, std::string const& value)
{
    m_settings.setValue(KeyOf(section, entry), QString::fromStdString(value));
}

void QtSettingsStore::RemoveEntry(std::string const& section, std::string const& entry)
{
    m_settings.remove(KeyOf(section, entry));
}

}
