/*
 * Builds the error lines for failed file operations and turns a failed flush of standard output
 * into a CommandFailure.
 */
#include "tools/CommandError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarvik {

std::string FileErrorText(std::string const& path, int error)
{
    return path + ": " + std::strerror(error);
}

void FlushStandardOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw CommandFailure(FileErrorText("standard output", errno));
}

}
