/*
 * Reads the session's environment variables and, where both Wayland and X11 are on offer, steers
 * Qt to X11 through QT_QPA_PLATFORM, which Qt reads while constructing the application object.
 */
#include "app/framework/qt/Platform.h"

#include <QDir>
#include <QLibraryInfo>

namespace tarvik {

namespace {

QString const kX11Platform = QStringLiteral("xcb");

bool IsSet(QProcessEnvironment const& environment, QString const& name)
{
    // A variable that is present but empty counts as unset, so an empty DISPLAY offers no X
    // server.
    return !environment.value(name).isEmpty();
}

bool IsInstalled(QString const& platform)
{
    QDir const plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    // For "xcb" this looks for libqxcb.so.
    return !plugins.entryList({ QStringLiteral("libq%1.so").arg(platform) }, QDir::Files).isEmpty();
}

}

QString PreferredPlatform(CommandLineInfo const& info, QProcessEnvironment const& environment)
{
    if (info.PlatformOptionGiven("platform", PlatformCommandLine()) || IsSet(environment, QStringLiteral("QT_QPA_PLATFORM")))
        return {};
    bool const wayland = IsSet(environment, QStringLiteral("WAYLAND_DISPLAY"))
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    bool const x11 = IsSet(environment, QStringLiteral("DISPLAY"));
    return wayland && x11 ? kX11Platform : QString();
}

void ChoosePlatform(CommandLineInfo const& info)
{
    QString const platform = PreferredPlatform(info, QProcessEnvironment::systemEnvironment());
    // Qt cannot start on a plugin it does not find, so the variable then stays untouched.
    if (!platform.isEmpty() && IsInstalled(platform))
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
}

}
