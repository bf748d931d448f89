#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace tarvik {

// The most recently opened or saved files, newest first, kept in the settings store.
class RecentFileList {
public:
    static constexpr int kDisplayLength = 30;

    RecentFileList(int size, QString section, QString entryFormat);

    int Capacity() const { return m_size; }
    int Count() const { return static_cast<int>(m_files.size()); }
    bool IsEmpty() const { return m_files.isEmpty(); }
    QString const& At(int index) const { return m_files.at(index); }

    void Add(QString const& path);
    void Remove(int index);

    // "&1 name", the path shortened to kDisplayLength characters.
    QString MenuText(int index) const;

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    int m_size { 4 };
    QString m_section;
    QString m_entryFormat;
    QStringList m_files;
};

// Shortens a path to at most maxLength characters: whole when it fits, else the root and the
// last folders that fit around "...", else the file name alone, cut if need be.
QString AbbreviateName(QString const& path, int maxLength);

}
