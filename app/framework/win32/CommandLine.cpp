#include "app/framework/win32/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

namespace tarvik {

namespace {

std::wstring const kSeed = L"--seed";

std::optional<std::uint32_t> SeedOf(std::wstring const& text)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return std::nullopt;
    unsigned long long const value = std::stoull(text);
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

CommandLineInfo Failure(std::wstring error)
{
    CommandLineInfo info;
    info.action = CommandLineInfo::Action::Error;
    info.error = std::move(error);
    return info;
}

}

CommandLineInfo ParseCommandLine(std::vector<std::wstring> const& arguments)
{
    CommandLineInfo info;
    std::vector<std::wstring> files;
    bool options = true;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::wstring const& argument = arguments[index];
        if (options && argument == L"--") {
            options = false;
            continue;
        }
        if (options && (argument == kSeed || argument.starts_with(kSeed + L"="))) {
            std::wstring value;
            if (argument == kSeed) {
                if (index + 1 == arguments.size())
                    return Failure(L"Missing value after '--seed'.");
                value = arguments[++index];
            } else {
                value = argument.substr(kSeed.size() + 1);
            }
            info.seed = SeedOf(value);
            if (!info.seed)
                return Failure(L"--seed takes a whole number from 0 to 4294967295, not '" + value + L"'.");
            continue;
        }
        if (options && argument.size() > 1 && (argument[0] == L'-' || argument[0] == L'/'))
            return Failure(L"Unknown option '" + argument + L"'.");
        files.push_back(argument);
    }
    if (files.size() > 1)
        return Failure(L"Only one file can be opened; got " + std::to_wstring(files.size()) + L".");
    if (!files.empty())
        info.fileName = files.front();
    return info;
}

std::vector<std::wstring> ProcessArguments()
{
    int count = 0;
    LPWSTR* const list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int index = 1; list && index < count; ++index)
        arguments.emplace_back(list[index]);
    LocalFree(list);
    return arguments;
}

}
