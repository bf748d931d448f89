#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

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

// The two halves of OutputFile (OutputFile.h says what they do): refusing at once a path that
// can never take the output, and writing the bytes there (looking at the path again first).
// Failures are CommandFailures naming the path as given.
void CheckOutputPath(std::string const& path);
void WriteOutputPath(std::string const& path, std::string_view bytes);

// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

}
