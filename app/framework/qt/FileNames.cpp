#include "app/framework/RecentFileList.h"

namespace tarvik {

FileNames const& PlatformFileNames()
{
    // Names compared as they are; a path told as it was given.
    static SystemFileNames const names([](std::string const& a, std::string const& b) { return a == b; }, false);
    return names;
}

}
