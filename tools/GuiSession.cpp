#include "tools/GuiSession.h"
#include "tools/CommandError.h"
#include "tools/OutputFile.h"

#include "scene/qt/QtText.h"

#include <QBuffer>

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

void SavePng(QImage const& image, OutputFile const& output)
{
    // Encoded whole first: the file is written in one go, or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw CommandFailure(output.Path() + ": cannot encode the PNG image");
    output.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}
