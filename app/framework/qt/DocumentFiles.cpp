/*
 * Gives documents their file access through Qt, with one adapter class for both directions.
 * OpenToRead wraps a QFile and OpenToWrite a QSaveFile; the caller then reads, or writes and
 * finishes with Commit. Without Commit a written file is discarded and the target keeps its old
 * contents.
 */
#include "app/framework/Document.h"

#include <QFile>
#include <QSaveFile>

namespace tarvik {

namespace {

// A file read, or written through a QSaveFile: the file is replaced only when all of it is written.
class QtDocumentFile final : public DocumentFile {
public:
    explicit QtDocumentFile(std::unique_ptr<QFileDevice> device)
        : m_device(std::move(device))
    {
    }

    // The direction follows from the mode the device was opened in, so no separate flag can
    // disagree with it.
    bool IsStoring() const override { return m_device->isWritable(); }
    std::size_t Read(char* data, std::size_t size) override
    {
        qint64 const read = m_device->read(data, static_cast<qint64>(size));
        // Qt returns 0 at the end and -1 on an error; both come back as 0, since a negative value
        // would turn into a huge size.
        return read > 0 ? static_cast<std::size_t>(read) : 0;
    }
    // A failed write is not reported here: QSaveFile remembers it, and Commit then returns false
    // with the reason.
    void Write(std::string_view bytes) override { m_device->write(bytes.data(), static_cast<qint64>(bytes.size())); }
    bool Commit(std::string& error) override
    {
        auto* saved = dynamic_cast<QSaveFile*>(m_device.get());
        // A file opened for reading is no QSaveFile and has nothing to commit, which counts as
        // success.
        if (!saved || saved->commit())
            return true;
        error = saved->errorString().toStdString();
        return false;
    }

private:
    std::unique_ptr<QFileDevice> m_device;
};

// `File` on `path` opened in `mode`; null with Qt's reason when it cannot be.
template <class File>
std::unique_ptr<DocumentFile> Open(std::string const& path, QIODevice::OpenMode mode, std::string& error)
{
    auto file = std::make_unique<File>(QString::fromStdString(path));
    if (!file->open(mode)) {
        error = file->errorString().toStdString();
        return nullptr;
    }
    return std::make_unique<QtDocumentFile>(std::move(file));
}

class QtDocumentFiles final : public DocumentFiles {
public:
    std::unique_ptr<DocumentFile> OpenToRead(std::string const& path, std::string& error) const override
    {
        return Open<QFile>(path, QIODevice::ReadOnly, error);
    }
    std::unique_ptr<DocumentFile> OpenToWrite(std::string const& path, std::string& error) const override
    {
        return Open<QSaveFile>(path, QIODevice::WriteOnly, error);
    }
};

}

DocumentFiles const& PlatformDocumentFiles()
{
    // Made on the first call and kept until the program ends, so callers may hold the reference.
    static QtDocumentFiles const files;
    return files;
}

}
