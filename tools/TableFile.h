#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a table file for reading; a missing, unreadable or directory path is a CommandFailure.
FileHandle OpenTableFile(std::string const& path);

// Decodes a solution file with the world's reader for `positions` positions. An incomplete file
// keeps the reader's rule (the midpoint from the first incomplete row on) and its message goes to
// standard error.
std::vector<std::int32_t> ReadTableFile(std::string const& path, int positions);

std::vector<std::int32_t> MidpointTable(int positions);

// The midpoint rule with --midpoint, else the file.
std::vector<std::int32_t> LoadTable(std::string const& path, bool midpoint, int positions);

// Exactly one of a file and --midpoint.
void RequireOneTable(std::string const& path, bool midpoint);

}
