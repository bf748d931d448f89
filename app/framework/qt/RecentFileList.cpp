/*
 * Holds a bounded list of paths in memory, moves it to and from numbered settings entries, and
 * builds short menu labels. Add puts a path in front, dropping its older copy and any overflow.
 * Changes reach the settings only through WriteList, and ReadList replaces whatever is held.
 */
#include "app/framework/qt/RecentFileList.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik {

namespace {

QString const kEllipsis = QStringLiteral("...");

bool SameFile(QString const& a, QString const& b)
{
    // Compares path text only: symbolic links and letter case still count as differences.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}

RecentFileList::RecentFileList(int size, QString section, QString entryFormat)
    : m_size(size)
    , m_section(std::move(section))
    , m_entryFormat(std::move(entryFormat))
{
}

void RecentFileList::Add(QString const& path)
{
    QString const absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeIf([&](QString const& file) { return SameFile(file, absolute); });
    m_files.prepend(absolute);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count())
        m_files.removeAt(index);
}

QString RecentFileList::MenuText(int index) const
{
    QString name = AbbreviateName(QDir::toNativeSeparators(At(index)), kDisplayLength);
    // Qt menus read a single & as a shortcut mark. Doubling after shortening keeps the extra
    // characters out of the length limit.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

void RecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(m_section);
    for (int entry = 1; entry <= m_size; ++entry) {
        QString const file = settings.value(m_entryFormat.arg(entry)).toString();
        // Gaps close up: stored entries 1 and 3 become indexes 0 and 1.
        if (!file.isEmpty())
            m_files.append(file);
    }
    settings.endGroup();
}

void RecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(m_section);
    // Covers the full capacity, so keys left by a longer list are removed and cannot return on the
    // next read.
    for (int entry = 1; entry <= m_size; ++entry) {
        QString const key = m_entryFormat.arg(entry);
        if (entry <= Count())
            settings.setValue(key, m_files.at(entry - 1));
        else
            settings.remove(key);
    }
    settings.endGroup();
}

QString AbbreviateName(QString const& path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    QChar const separator = QDir::separator();
    QStringList parts = path.split(separator);
    QString const name = parts.takeLast();
    // With a limit of 30, names of 27 to 30 characters come back whole and longer ones keep their
    // first 27.
    if (name.size() + kEllipsis.size() + 1 > maxLength) {
        if (name.size() <= maxLength)
            return name;
        return name.left(maxLength - kEllipsis.size()) + kEllipsis;
    }
    // Keep the root, then as many trailing folders as fit.
    QString const root = parts.isEmpty() ? QString() : parts.takeFirst() + separator;
    QString tail = separator + name;
    // With a limit of 30, /home/user/projects/docs/report.txt becomes
    // /.../projects/docs/report.txt, 29 characters; adding user would make 34.
    while (!parts.isEmpty() && root.size() + kEllipsis.size() + 1 + parts.last().size() + tail.size() <= maxLength)
        tail = separator + parts.takeLast() + tail;
    if (parts.isEmpty())
        return root + tail.mid(1);
    if (root.size() + kEllipsis.size() + tail.size() <= maxLength)
        return root + kEllipsis + tail;
    // Fits because a root this long let no folder into the tail, and the name was checked above.
    return kEllipsis + tail;
}

}
