#pragma once

#include "app/framework/CommandLine.h"

#include <QProcessEnvironment>
#include <QString>

namespace tarvik {

// The platform plugin to run on when the user chose none: a native Wayland client cannot place
// its windows, so in a Wayland session that also offers X11 (XWayland) the frame goes to "xcb".
// Empty when Qt's own choice stands: the user set QT_QPA_PLATFORM or -platform, or the session
// is not Wayland, or it has no X server.
QString PreferredPlatform(CommandLineInfo const& info, QProcessEnvironment const& environment);

// Applies PreferredPlatform to this process, before the application object exists, when the
// platform plugin is installed.
void ChoosePlatform(CommandLineInfo const& info);

}
