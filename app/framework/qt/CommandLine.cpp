/*
 * Tells the command-line parser which options belong to Qt, and supplies the help wording that
 * differs on this platform. The table pairs a name with a flag: true goes with options such as
 * -style that carry a value, false with bare switches such as -reverse.
 */
#include "app/framework/CommandLine.h"

namespace tarvik {

namespace {

// The options that every Qt program takes, QGuiApplication's and QApplication's: QApplication
// acts on them.
constexpr PlatformOption kQtOptions[] {
    { "platform", true }, { "platformpluginpath", true }, { "platformtheme", true }, { "plugin", true },
    { "qwindowgeometry", true }, { "qwindowicon", true }, { "qwindowtitle", true }, { "session", true },
    { "display", true }, { "geometry", true }, { "style", true }, { "stylesheet", true },
    { "qmljsdebugger", true }, { "dialogs", true }, { "fontengine", true }, { "reverse", false },
    { "widgetcount", false }, { "nograb", false }, { "dograb", false }, { "sync", false },
};

constexpr CommandLineSyntax kQtSyntax {
    kQtOptions,
    false,
    ", else the optimal table installed with the\n"
    "program (/usr/share/tarvik/solution.txt in the package), else uses the midpoint rule.\n",
    "The texts are in Chinese, or in English where the desktop's language (LANG, LC_ALL,\n"
    "LC_MESSAGES, LANGUAGE) is not Chinese; with no language set (C) they stay Chinese.",
    "Qt's standard options (-platform, -style, -display, -geometry, ...) work as in any Qt program.",
};

}

// The reference stays valid for the whole run, since the syntax and the option table it refers to
// are constants of static storage.
CommandLineSyntax const& PlatformCommandLine()
{
    return kQtSyntax;
}

}
