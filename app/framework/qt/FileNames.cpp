#include "app/framework/qt/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik {

namespace {

QString KeyOf(std::string const& section, std::string const& entry)
{
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}

class QtFileNames final : public FileNames {
public:
    std::string FullPath(std::string const& path) const override
    {
        return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    }

    bool SameFile(std::string const& a, std::string const& b) const override
    {
        QFileInfo const left(QString::fromStdString(a)), right(QString::fromStdString(b));
        if (left.exists() && right.exists())
            return left.canonicalFilePath() == right.canonicalFilePath();
        return left.absoluteFilePath() == right.absoluteFilePath();
    }

    std::string NativePath(std::string const& path) const override
    {
        return QDir::toNativeSeparators(QString::fromStdString(path)).toStdString();
    }

    char Separator() const override { return QDir::separator().toLatin1(); }
};

}

FileNames const& PlatformFileNames()
{
    static QtFileNames const names;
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
