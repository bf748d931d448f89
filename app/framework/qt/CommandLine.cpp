#include "app/framework/qt/CommandLine.h"

#include "res/Version.h"

#include <QCommandLineParser>

#include <optional>
#include <utility>

namespace tarvik {

namespace {

// The options that every Qt program takes, QGuiApplication's and QApplication's. Qt accepts them
// with one dash or two, and a value either as the next argument or after "=".
struct QtOption {
    QLatin1StringView name;
    bool takesValue;
};

constexpr QtOption kQtOptions[] {
    { QLatin1StringView("platform"), true }, { QLatin1StringView("platformpluginpath"), true },
    { QLatin1StringView("platformtheme"), true }, { QLatin1StringView("plugin"), true },
    { QLatin1StringView("qwindowgeometry"), true }, { QLatin1StringView("qwindowicon"), true },
    { QLatin1StringView("qwindowtitle"), true }, { QLatin1StringView("session"), true },
    { QLatin1StringView("display"), true }, { QLatin1StringView("geometry"), true },
    { QLatin1StringView("style"), true }, { QLatin1StringView("stylesheet"), true },
    { QLatin1StringView("qmljsdebugger"), true }, { QLatin1StringView("dialogs"), true },
    { QLatin1StringView("fontengine"), true }, { QLatin1StringView("reverse"), false },
    { QLatin1StringView("widgetcount"), false }, { QLatin1StringView("nograb"), false },
    { QLatin1StringView("dograb"), false }, { QLatin1StringView("sync"), false },
};

QLatin1StringView const kPlatform("platform");

// The Qt option an argument starts, if any, and whether its value is in the same argument.
std::optional<std::pair<QtOption, bool>> QtOptionOf(QString const& argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--"))
        return std::nullopt;
    QStringView name = QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    qsizetype const equals = name.indexOf(QLatin1Char('='));
    bool const valueInline = equals >= 0;
    if (valueInline)
        name = name.left(equals);
    for (auto const& option : kQtOptions) {
        if (name == option.name && (option.takesValue || !valueInline))
            return std::pair { option, valueInline };
    }
    return std::nullopt;
}

// Moves Qt's options (with their values) from `arguments` to `qt`. After "--" nothing is an option.
void SetAsideQtOptions(QStringList& arguments, QStringList& qt)
{
    QStringList ours;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        QString const& argument = arguments[index];
        if (argument == QLatin1String("--")) {
            ours.append(arguments.mid(index));
            break;
        }
        auto const option = index > 0 ? QtOptionOf(argument) : std::nullopt;
        if (!option) {
            ours.append(argument);
            continue;
        }
        qt.append(argument);
        if (option->first.takesValue && !option->second && index + 1 < arguments.size())
            qt.append(arguments[++index]);
    }
    arguments = ours;
}

}

bool CommandLineInfo::PlatformGiven() const
{
    for (auto const& argument : qtArguments) {
        auto const option = QtOptionOf(argument);
        if (option && option->first.name == kPlatform)
            return true;
    }
    return false;
}

QString VersionText()
{
    return QStringLiteral("Tarvik " TARVIK_VERSION_STRING);
}

CommandLineInfo ParseCommandLine(QStringList const& allArguments)
{
    CommandLineInfo info;
    QStringList arguments = allArguments;
    SetAsideQtOptions(arguments, info.qtArguments);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows and animates the best strategy of a one-dimensional bean-collecting game.\n"
                       "Reads solution.txt from the current folder, else the optimal table installed with the\n"
                       "program (/usr/share/tarvik/solution.txt in the package), else uses the midpoint rule.\n"
                       "Mouse: drag the beans and kovra; click Go, Stop, + and -. Keys: Tab, Shift+Tab, Up and\n"
                       "Down pick a bean or kovra, Left and Right move it (Shift: ten), Home and End; Space or\n"
                       "Enter for Go and Stop; + and - for the speed; F1 shows the help again; Alt+F4 quits.\n"
                       "The texts are in Chinese, or in English where the desktop's language (LANG, LC_ALL,\n"
                       "LC_MESSAGES, LANGUAGE) is not Chinese; with no language set (C) they stay Chinese.\n"
                       "Qt's standard options (-platform, -style, -display, -geometry, ...) work as in any Qt program."));
    QCommandLineOption const help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and exit."));
    QCommandLineOption const version({ QStringLiteral("v"), QStringLiteral("version") }, QStringLiteral("Show the version and exit."));
    QCommandLineOption const seed(QStringLiteral("seed"),
        QStringLiteral("Place the beans from seed N instead of the clock, for a reproducible session."), QStringLiteral("N"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(seed);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A file to open as the document."), QStringLiteral("[FILE]"));
    info.helpText = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("tarvik"));

    if (!parser.parse(arguments)) {
        info.action = CommandLineInfo::Action::Error;
        info.error = parser.errorText();
        return info;
    }
    if (parser.isSet(help)) {
        info.action = CommandLineInfo::Action::ShowHelp;
        return info;
    }
    if (parser.isSet(version)) {
        info.action = CommandLineInfo::Action::ShowVersion;
        return info;
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        qulonglong const value = parser.value(seed).toULongLong(&ok);
        if (!ok || value > 0xFFFFFFFFull) {
            info.action = CommandLineInfo::Action::Error;
            info.error = QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '%1'.").arg(parser.value(seed));
            return info;
        }
        info.seed = static_cast<std::uint32_t>(value);
    }
    QStringList const files = parser.positionalArguments();
    if (files.size() > 1) {
        info.action = CommandLineInfo::Action::Error;
        info.error = QStringLiteral("Only one file can be opened; got %1.").arg(files.size());
        return info;
    }
    if (!files.isEmpty())
        info.fileName = files.first();
    return info;
}

}
