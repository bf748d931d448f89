#include "tools/GuiSession.h"
#include "tools/CommandError.h"

#include "scene/qt/QtText.h"

#include <cstdlib>

namespace tarvik {

namespace {

QtMessageHandler g_previousHandler { nullptr };

// Without a session (as root in CI, say) Qt notes on every start that it made up a runtime
// directory; a tool that only writes a PNG has no use for it, so that one note is dropped.
void FilterMessages(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

}

GuiSession::GuiSession()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_previousHandler = qInstallMessageHandler(FilterMessages);
    m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    InstallQtText();
}

void SavePng(QImage const& image, std::string const& path)
{
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw CommandFailure(path + ": cannot write the PNG image");
}

}
