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
    QString helpText;
    QString error;
};

// `arguments` includes the program name first. Never exits; the caller acts on `action`.
CommandLineInfo ParseCommandLine(QStringList const& arguments);

QString VersionText();

}
