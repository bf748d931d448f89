/*
 * Supplies the Windows wording of the command line's help and errors, and turns the process's raw
 * command line into UTF-8 arguments. The translated texts go through Translate with the Chinese
 * wording as the source, so a change to a literal has to be matched in its catalogue entry.
 */
#include "app/framework/win32/CommandLine.h"

#include "app/framework/CommandLine.h"
#include "app/framework/win32/Unicode.h"
#include "world/Translate.h"

#include <windows.h>

#include <shellapi.h>

namespace tarvik {

namespace {

// The text that begins with a comma carries on a sentence begun elsewhere, so its punctuation and
// line breaks matter.
constexpr CommandLineSyntax kWindowsSyntax {
    {},
    true,
    ", else the table installed beside\n"
    "tarvik.exe, else uses the midpoint rule.\n",
    "The texts are in Chinese where Windows' display language is Chinese, else in English.",
    "Options may also begin with \"/\"; /? shows this help.",
};

}

CommandLineSyntax const& PlatformCommandLine()
{
    return kWindowsSyntax;
}

std::string UsersHelp()
{
    // The catalogue's English for this text is CommandLineHelp()'s, word for word.
    return Translate(TARVIK_TEXT("CommandLine",
        "用法：tarvik [选项] [文件]\n"
        "显示一维吃豆子游戏的最佳策略，并播放吃豆子动画。\n"
        "读取当前文件夹中的 solution.txt；没有时读取与 tarvik.exe 一起安装的策略表；\n"
        "都没有时使用中点规则。\n"
        "鼠标：拖动豆子和 kovra；点击 Go、Stop、+ 和 -。键盘：Tab、Shift+Tab、上、下方向键\n"
        "选中一颗豆子或 kovra，左、右方向键移动它（按住 Shift：十格），Home 和 End；\n"
        "空格键或回车键相当于 Go 和 Stop；+ 和 - 调节速度；F1 再次显示说明；Alt+F4 退出。\n"
        "Windows 的显示语言是中文时文字为中文，否则为英文。\n"
        "选项也可以用“/”开头；/? 显示本说明。\n"
        "\n"
        "选项：\n"
        "  -h, --help     显示本说明后退出。\n"
        "  -v, --version  显示版本后退出。\n"
        "  --seed <N>     用种子 N 而不是时钟放置豆子，以便重现同一局。\n"
        "\n"
        "参数：\n"
        "  [文件]         作为文档打开的文件。\n"));
}

std::vector<std::string> ProcessArguments()
{
    int count = 0;
    // The list and its strings are one block, freed by the single LocalFree below; null means the
    // split failed, and the result is then empty.
    LPWSTR* const list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program's name: `tarvik --seed 7` counts 3 and yields "--seed" and "7".
    for (int index = 1; list && index < count; ++index)
        arguments.push_back(Narrow(list[index]));
    LocalFree(list);
    return arguments;
}

std::string UsersErrorBox(CommandLineInfo const& info)
{
    return "tarvik: " + UsersError(info) + "\n\n" + Translate(TARVIK_TEXT("CommandLine", "用 tarvik /? 查看用法。"));
}

}
