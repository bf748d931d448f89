#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarvik {

// What the program was asked to do on its command line.
struct CommandLineInfo {
    enum class Action { Run, ShowHelp, ShowVersion, Error };

    Action action { Action::Run };
    QString fileName;
    std::optional<std::uint32_t> seed;
    // Qt's standard options as given (-platform, -style, -display, ...): QApplication acts on them.
    QStringList qtArguments;
    QString helpText;
    QString error;

    // Whether the user chose the platform on the command line.
    bool PlatformGiven() const;
};

// `arguments` includes the program name first. Qt's standard options are set aside for Qt.
// Never exits; the caller acts on `action`.
CommandLineInfo ParseCommandLine(QStringList const& arguments);

QString VersionText();

}
