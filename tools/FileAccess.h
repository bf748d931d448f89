#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace tarvik {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The platform's side of reading a file: `path` (UTF-8) opened for reading bytes as they are.
// A missing, unreadable or directory path is a CommandFailure naming the path as given.
FileHandle OpenFileForReading(std::string const& path);

// A stream that reads `text` (which must outlive it), for readers that take a FILE; null with
// errno set on failure.
FileHandle OpenTextForReading(std::string const& text);

// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

}
