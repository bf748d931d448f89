/*
 * Parses the command line before any Qt application exists, so help, version and errors end the
 * process without needing a display. A normal run fixes the scaling variables, chooses the
 * platform, builds QApplication and then drives the application object from InitInstance through
 * the event loop to ExitInstance.
 */
#include "app/framework/CommandLine.h"
#include "app/framework/Platform.h"
#include "app/TarvikApp.h"

#include <QApplication>

#include <cstdio>

namespace {

// One unit is one device pixel: the scene's coordinates are pixels.
void DisableDpiScaling()
{
    // Qt reads these while QApplication is constructed, so setting them later would have no
    // effect.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

}

int main(int argc, char** argv)
{
    using Action = tarvik::CommandLineInfo::Action;
    tarvik::CommandLineInfo info = tarvik::ParseCommandLine(ArgumentsOf(argc, argv));
    switch (info.action) {
    case Action::ShowHelp:
        std::fputs(qPrintable(info.helpText), stdout);
        return 0;
    case Action::ShowVersion:
        std::puts(qPrintable(tarvik::VersionText()));
        return 0;
    case Action::Error:
        std::fprintf(stderr, "tarvik: %s\nTry 'tarvik --help'.\n", qPrintable(info.error));
        return 2;
    case Action::Run:
        break;
    }

    DisableDpiScaling();
    tarvik::ChoosePlatform(info);
    // QApplication takes Qt's own options out of the arguments and acts on them.
    QApplication application(argc, argv);

    tarvik::CTarvikApp tarvikApp;
    // Moves info away, so ChoosePlatform has to read it earlier.
    tarvikApp.SetCommandLine(std::move(info));
    if (!tarvikApp.InitInstance()) {
        tarvikApp.ExitInstance();
        return 1;
    }
    QApplication::exec();
    return tarvikApp.ExitInstance();
}
