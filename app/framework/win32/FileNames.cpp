#include "app/framework/RecentFileList.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

namespace tarvik {

FileNames const& PlatformFileNames()
{
    // Windows compares names without case, and writes a path for the user in full.
    static SystemFileNames const names(
        [](std::string const& a, std::string const& b) {
            std::wstring const left = Widen(a), right = Widen(b);
            return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                       static_cast<int>(right.size()), TRUE)
                == CSTR_EQUAL;
        },
        true);
    return names;
}

}
