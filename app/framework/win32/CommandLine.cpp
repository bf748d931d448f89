#include "app/framework/win32/CommandLine.h"

#include "app/framework/CommandLine.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <shellapi.h>

namespace tarvik {

CommandLineSyntax const& PlatformCommandLine()
{
    static constexpr CommandLineSyntax kWindowsSyntax { {}, true, {}, {}, {} };
    return kWindowsSyntax;
}

std::vector<std::string> ProcessArguments()
{
    int count = 0;
    LPWSTR* const list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int index = 1; list && index < count; ++index)
        arguments.push_back(Narrow(list[index]));
    LocalFree(list);
    return arguments;
}

}
