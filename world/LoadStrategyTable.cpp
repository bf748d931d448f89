#include "World.h"

#include <sys/stat.h>

namespace tarvik {

namespace {

// A directory opens for reading on POSIX but not on Windows; it is no solution file either way.
std::FILE* OpenSolutionFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}

void World::LoadStrategyTable(const MessagePrompt& messageBox, const char* path, const char* installedPath)
{
    // No clearing first: the midpoint rule and the reader (complete file or not) write every cell.
    std::FILE* file = OpenSolutionFile(path);
    // The user's own table wins; the one installed with the program stands in for it silently.
    if (!file && installedPath) {
        file = OpenSolutionFile(installedPath);
        if (file)
            path = installedPath;
    }
    if (!file) {
        if (messageBox)
            messageBox(MissingFileMessage(), kMessageCaption);
        FillMidpoint(Table(), kPositions);
        return;
    }
    int const incompleteRow = ReadStrategyTable(file, Table(), kPositions);
    std::fclose(file);
    if (incompleteRow != 0 && messageBox)
        messageBox(IncompleteFileMessage(path, incompleteRow), kMessageCaption);
}

}
