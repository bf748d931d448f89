/*
 * Opens files and in-memory text as C streams on POSIX and tells whether a stream is a terminal.
 */
#include "tools/FileAccess.h"
#include "tools/CommandError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

FileHandle OpenFileForReading(std::string const& path)
{
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw CommandFailure(FileErrorText(path, errno));
    // On Linux fopen can open a folder for reading, and only a later read would fail.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
        throw CommandFailure(FileErrorText(path, EISDIR));
    return file;
}

// The text is not copied and must outlive the handle. Failure gives an empty handle, not an
// exception.
FileHandle OpenTextForReading(std::string const& text)
{
    return FileHandle(fmemopen(const_cast<char*>(text.data()), text.size(), "rb"));
}

bool IsTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) != 0;
}

}
