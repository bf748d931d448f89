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

// Decodes a solution file with the world's reader for `positions` positions, opening it once (so
// that a FIFO works). An incomplete file keeps the reader's rule (the midpoint from the first
// incomplete row on) and its message, naming the file as the user gave it, goes to standard
// error. A missing, unreadable or directory path is a CommandFailure.
std::vector<std::int32_t> ReadTableFile(std::string const& path, int positions);

std::vector<std::int32_t> MidpointTable(int positions);

// The midpoint rule with --midpoint, else the file.
std::vector<std::int32_t> LoadTable(std::string const& path, bool midpoint, int positions);

// Exactly one of a file and --midpoint.
void RequireOneTable(std::string const& path, bool midpoint);

}
