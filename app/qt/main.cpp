#include "app/framework/CommandLine.h"
#include "app/framework/qt/Platform.h"
#include "app/TarvikApp.h"

#include <QApplication>

#include <cstdio>

namespace {

// The arguments after the program's name, from the locale's encoding to UTF-8.
std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index)
        arguments.push_back(QString::fromLocal8Bit(argv[index]).toStdString());
    return arguments;
}

}

int main(int argc, char** argv)
{
    using Action = tarvik::CommandLineInfo::Action;
    tarvik::CommandLineInfo info = tarvik::ParseCommandLine(ArgumentsOf(argc, argv));
    switch (info.action) {
    case Action::ShowHelp:
        std::fputs(tarvik::CommandLineHelp().c_str(), stdout);
        return 0;
    case Action::ShowVersion:
        std::puts(tarvik::VersionText().c_str());
        return 0;
    case Action::Error:
        std::fprintf(stderr, "tarvik: %s\nTry 'tarvik --help'.\n", info.error.c_str());
        return 2;
    case Action::Run:
        break;
    }

    // Qt's own high-DPI scaling stays on, with QT_SCALE_FACTOR and the screen's dots per inch as
    // the user set them: the window is measured in the desktop's units, the scene drawn at its
    // device pixels.
    tarvik::ChoosePlatform(info);
    // QApplication takes Qt's own options out of the arguments and acts on them.
    QApplication application(argc, argv);

    return tarvik::CTarvikApp().Main(std::move(info));
}
