#include "app/framework/CommandLine.h"

#include "res/Version.h"

#include <QCommandLineParser>

namespace tarvik {

QString VersionText()
{
    return QStringLiteral("Tarvik " TARVIK_VERSION_STRING);
}

CommandLineInfo ParseCommandLine(QStringList const& arguments)
{
    CommandLineInfo info;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows and animates the best strategy of a one-dimensional bean-collecting game.\n"
                       "Reads solution.txt from the current folder."));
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
