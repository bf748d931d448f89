/*
 * Ties a document to its file: path, title, modified flag, and the steps of loading and saving.
 * Both save commands go through DoSave, which settles the name, has OnSaveDocument write the file,
 * and then adopts the path. The contents themselves pass through the virtual Serialize, with the
 * Archive telling the direction. Opening a file does not set the path; that is left to the caller
 * through SetPathName.
 */
#include "app/framework/qt/Document.h"

#include "app/framework/RecentFileList.h"
#include "app/framework/qt/Application.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"
#include "res/Resource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace tarvik {

namespace {

bool SameFile(QString const& a, QString const& b)
{
    return PlatformFileNames().SameFile(a.toStdString(), b.toStdString());
}

QString SaveFailedMessage(QString const& path, QString const& why)
{
    // The two-argument arg() replaces both places in one pass, so a path that itself contains "%2"
    // is shown unchanged.
    return QCoreApplication::translate("Document", "无法保存“%1”。\n\n%2").arg(path, why);
}

}

QString Document::UntitledName()
{
    return QCoreApplication::translate("Document", "无标题");
}

Document::Document()
{
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

void Document::SetTitle(QString const& title)
{
    m_title = title;
    // A title may be set before there is a main window; it is then just stored.
    if (auto* frame = Application::Instance()->MainWindow())
        frame->OnUpdateFrameTitle();
}

void Document::SetPathName(QString const& path, bool addToRecentFiles)
{
    // Made absolute so that a later change of the working directory does not point the document at
    // another file. For "notes/a.txt" the title becomes "a.txt".
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentFiles)
        Application::Instance()->AddToRecentFileList(m_pathName);
}

void Document::UpdateAllViews()
{
    if (m_view)
        m_view->OnUpdate();
}

bool Document::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    m_modified = false;
    return true;
}

bool Document::OnOpenDocument(QString const& path, QString& error)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        error = QCoreApplication::translate("Document", "这是一个文件夹。");
        return false;
    }
    // Opening a FIFO waits for a writer, and a device may never end: only regular files are
    // documents, and this is known before opening. (QFileInfo counts FIFOs and devices as files.)
    if (struct stat info {}; ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = QCoreApplication::translate("Document", "这不是普通文件。");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // The old contents go only after the file has opened, so a failure above leaves the current
    // document as it was.
    DeleteContents();
    Archive archive { file, false };
    Serialize(archive);
    m_modified = false;
    return true;
}

bool Document::OnSaveDocument(QString const& path, QString& error)
{
    // The document holds only what it read; writing it back over its own unmodified file would
    // at best change nothing and, for a document that reads nothing, wipe the file.
    if (!m_modified && !m_pathName.isEmpty() && QFileInfo::exists(path) && SameFile(path, m_pathName))
        return true;
    // QSaveFile writes to a temporary file and puts it in place of the target on commit. A failure
    // before that leaves the existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    Archive archive { file, true };
    Serialize(archive);
    // Errors from the writes in Serialize surface here as well, as QSaveFile remembers them and
    // refuses to commit.
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    m_modified = false;
    return true;
}

bool Document::DoSave(QString const& path)
{
    auto* app = Application::Instance();
    QString target = path;
    // Save As passes an empty path on purpose, and Save does so for a document without a file:
    // both then ask, suggesting the current path or else the title.
    if (target.isEmpty()) {
        QString const suggested = m_pathName.isEmpty() ? m_title : m_pathName;
        target = QString::fromStdString(app->GetPrompts().AskSaveFileName(suggested.toStdString()));
        // An empty answer means the user cancelled, so no message is shown.
        if (target.isEmpty())
            return false;
    }
    QString error;
    if (!OnSaveDocument(target, error)) {
        app->GetPrompts().ShowMessage(SaveFailedMessage(target, error).toStdString(), app->AppName().toStdString());
        return false;
    }
    // Reached only after a successful save, so a failed Save As leaves the document with its
    // former path and title.
    SetPathName(target);
    return true;
}

void Document::OnFileSave()
{
    DoSave(m_pathName);
}

void Document::OnFileSaveAs()
{
    DoSave(QString());
}

}
