#include "tools/CommandError.h"

#include <cstring>

namespace tarvik {

std::string FileErrorText(std::string const& path, int error)
{
    return path + ": " + std::strerror(error);
}

}
