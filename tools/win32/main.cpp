#include "tools/StrategyTool.h"
#include "world/Utf16.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A console shows the tool's UTF-8 as it is while the tool runs; the console's own code page comes
// back afterwards, as the user had it.
class Utf8Console {
public:
    Utf8Console()
        : m_previous(GetConsoleOutputCP())
    {
        if (m_previous != 0)
            SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console()
    {
        if (m_previous != 0)
            SetConsoleOutputCP(m_previous);
    }
    Utf8Console(Utf8Console const&) = delete;
    Utf8Console& operator=(Utf8Console const&) = delete;

private:
    UINT m_previous;
};

}

// The arguments as Windows has them (UTF-16), passed on as UTF-8, so that any file name works.
int wmain(int argc, wchar_t** wargv)
{
    // Tables and pictures are bytes: no CR added before a line feed, no end at a Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    Utf8Console const console;

    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        arguments.push_back(tarvik::Utf8Of(wargv[i]));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int const status = tarvik::RunStrategyTool(argc, argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}
