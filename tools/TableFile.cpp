#include "tools/TableFile.h"
#include "tools/CommandError.h"

#include "world/StrategyTable.h"

#include <cerrno>
#include <sys/stat.h>

namespace tarvik {

namespace {

FileHandle OpenTableFile(std::string const& path)
{
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw CommandFailure(FileErrorText(path, errno));
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
        throw CommandFailure(FileErrorText(path, EISDIR));
    return file;
}

}

std::vector<std::int32_t> ReadTableFile(std::string const& path, int positions)
{
    FileHandle file = OpenTableFile(path);
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    int const incompleteRow = ReadStrategyTable(file.get(), table.data(), positions);
    if (std::ferror(file.get()))
        throw CommandFailure(path + ": read error");
    if (incompleteRow != 0)
        std::fprintf(stderr, "%s\n", IncompleteFileMessage(path, incompleteRow).c_str());
    return table;
}

std::vector<std::int32_t> MidpointTable(int positions)
{
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    FillMidpoint(table.data(), positions);
    return table;
}

std::vector<std::int32_t> LoadTable(std::string const& path, bool midpoint, int positions)
{
    RequireOneTable(path, midpoint);
    return midpoint ? MidpointTable(positions) : ReadTableFile(path, positions);
}

void RequireOneTable(std::string const& path, bool midpoint)
{
    if (path.empty() == !midpoint)
        throw UsageError(midpoint ? "give either FILE or --midpoint, not both" : "give a table FILE or --midpoint");
}

}
