#include "tools/TextSession.h"

#include "scene/qt/QtText.h"

#include <QGuiApplication>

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

struct TextSession::Platform {
    int argc { 1 };
    char name[16] { "tarvik-strategy" };
    char* argv[2] { name, nullptr };
    std::unique_ptr<QGuiApplication> application {};
};

TextSession::TextSession()
    : m_platform(std::make_unique<Platform>())
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_previousHandler = qInstallMessageHandler(FilterMessages);
    m_platform->application = std::make_unique<QGuiApplication>(m_platform->argc, m_platform->argv);
    InstallQtText();
}

TextSession::~TextSession() = default;

}
