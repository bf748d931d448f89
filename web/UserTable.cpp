#include "web/UserTable.h"

#include "world/StrategyTable.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tarvik {

namespace {

// The reader's result for one open file: the first incomplete row, 0, or kTableUnreadable.
int ReadFile(std::FILE* file, std::int32_t* table)
{
    int const incompleteRow = ReadStrategyTable(file, table, kPositions);
    bool const failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? kTableUnreadable : incompleteRow;
}

// The bytes as a file of their own in memory, for the reader that takes files; an empty file
// is the reader's first incomplete row without opening anything.
int ReadBytes(std::span<char const> bytes, std::int32_t* table)
{
    if (bytes.empty()) {
        FillMidpoint(table, kPositions);
        return 1;
    }
    std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    return file ? ReadFile(file, table) : kTableUnreadable;
}

// Held only while reading: the page's memory is kept small.
int ReplaceWith(World& world, auto read)
{
    std::unique_ptr<std::int32_t[]> const table { new std::int32_t[kPositions * kPositions] };
    int const result = read(table.get());
    if (result == kTableReplaced)
        std::copy_n(table.get(), kPositions * kPositions, world.Table());
    return result;
}

}

int ReplaceStrategyTable(World& world, char const* path)
{
    return ReplaceWith(world, [path](std::int32_t* table) {
        std::FILE* file = std::fopen(path, "rb");
        return file ? ReadFile(file, table) : kTableUnreadable;
    });
}

int ReplaceStrategyTable(World& world, std::span<char const> bytes)
{
    if (bytes.size() > kMaxTableBytes)
        return kTableUnreadable;
    return ReplaceWith(world, [bytes](std::int32_t* table) { return ReadBytes(bytes, table); });
}

void LoadStrategyTable(World& world, std::span<char const> const* bytes, MessagePrompt const& messageBox)
{
    if (!bytes) {
        if (messageBox)
            messageBox(MissingFileMessage(), kMessageCaption);
        FillMidpoint(world.Table(), kPositions);
        return;
    }
    int const result = ReadBytes(*bytes, world.Table());
    if (result == kTableUnreadable) {
        FillMidpoint(world.Table(), kPositions);
        if (messageBox)
            messageBox(MissingFileMessage(), kMessageCaption);
    } else if (result != 0 && messageBox) {
        messageBox(IncompleteFileMessage(kSolutionFile, result), kMessageCaption);
    }
}

}
