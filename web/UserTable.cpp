#include "web/UserTable.h"

#include "world/StrategyTable.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tarvik {

int ReplaceStrategyTable(World& world, char const* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return kTableUnreadable;
    // Held only while reading: the page's memory is fixed.
    std::unique_ptr<std::int32_t[]> const table { new std::int32_t[kPositions * kPositions] };
    int const incompleteRow = ReadStrategyTable(file, table.get(), kPositions);
    bool const failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return kTableUnreadable;
    if (incompleteRow == 0)
        std::copy_n(table.get(), kPositions * kPositions, world.Table());
    return incompleteRow;
}

}
