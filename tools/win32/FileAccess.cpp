/*
 * Opens files and in-memory text as binary read streams on Windows, and tells whether a stream is
 * a terminal. OpenFileForReading reports failure by throwing CommandFailure, OpenTextForReading by
 * returning null. In the latter, ownership passes from Win32 handle to descriptor to stream, so a
 * failure releases only the layer reached.
 */
#include "tools/FileAccess.h"
#include "tools/CommandError.h"
#include "tools/win32/WidePath.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>

namespace tarvik {

FileHandle OpenFileForReading(std::string const& path)
{
    std::wstring const wide = WidePath(path);
    // The C runtime refuses a folder as "Permission denied"; say what it is.
    DWORD const attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw CommandFailure(FileErrorText(path, EISDIR));
    FileHandle file(_wfopen(wide.c_str(), L"rb"));
    if (!file)
        throw CommandFailure(FileErrorText(path, errno));
    return file;
}

// A temporary file that is gone as soon as the stream closes: the C runtime has no stream over
// memory.
FileHandle OpenTextForReading(std::string const& text)
{
    wchar_t folder[MAX_PATH + 1] {};
    wchar_t name[MAX_PATH + 1] {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"tvk", 0, name) == 0) {
        errno = ErrnoOf(GetLastError());
        return nullptr;
    }
    HANDLE const handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        // GetTempFileNameW has already created an empty file, which would stay behind. The error
        // is read first because this call may change it.
        DeleteFileW(name);
        return nullptr;
    }
    DWORD written = 0;
    bool const whole = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    // Writing left the file pointer at the end; the reader must start at the first byte.
    int const descriptor = whole && SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == 0
        ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY)
        : -1;
    if (descriptor < 0) {
        errno = whole ? EMFILE : ErrnoOf(GetLastError());
        CloseHandle(handle);
        return nullptr;
    }
    FileHandle file(_fdopen(descriptor, "rb"));
    // The descriptor owns the handle by now, so closing it also closes the handle and deletes the
    // file.
    if (!file)
        _close(descriptor);
    return file;
}

bool IsTerminal(std::FILE* stream)
{
    return _isatty(_fileno(stream)) != 0;
}

}
