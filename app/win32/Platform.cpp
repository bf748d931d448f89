#include "app/Accessibility.h"
#include "app/TarvikView.h"

#include <windows.h>

#include <vector>

namespace tarvik {

namespace {

constexpr wchar_t kTableName[] = L"solution.txt";
// Long enough for any path the system gives a program (long paths included).
constexpr DWORD kPathCapacity = 32768;

// `path` in the code page that the C library's fopen takes, or empty where a character of it
// has no place there.
std::string InAnsiCodePage(std::wstring const& path)
{
    BOOL lost = FALSE;
    int const size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), static_cast<int>(path.size()),
        nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost)
        return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), static_cast<int>(path.size()), narrow.data(), size,
        nullptr, &lost);
    return lost ? std::string() : narrow;
}

}

// The installer and the zip put solution.txt beside tarvik.exe: started from any other folder
// (a shortcut of the user's, a console), the program still finds the installed table.
std::string InstalledTablePath()
{
    std::vector<wchar_t> module(kPathCapacity, L'\0');
    DWORD const length = GetModuleFileNameW(nullptr, module.data(), kPathCapacity);
    if (length == 0 || length >= kPathCapacity)
        return {};
    std::wstring path(module.data(), length);
    std::size_t const separator = path.find_last_of(L"\\/");
    path = (separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1)) + kTableName;
    if (std::string narrow = InAnsiCodePage(path); !narrow.empty())
        return narrow;
    // A folder whose name the code page cannot hold is reached by its short name, where it has one.
    DWORD const shortLength = GetShortPathNameW(path.c_str(), module.data(), kPathCapacity);
    if (shortLength == 0 || shortLength >= kPathCapacity)
        return {};
    return InAnsiCodePage(std::wstring(module.data(), shortLength));
}

// The views answer screen readers' WM_GETOBJECT themselves, over the content installed.
void InstallPlatformAccessibility() {}

}
