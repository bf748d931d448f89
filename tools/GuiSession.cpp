#include "tools/GuiSession.h"
#include "tools/CommandError.h"

#include <cstdlib>

namespace tarvik {

GuiSession::GuiSession()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
}

void SavePng(QImage const& image, std::string const& path)
{
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw CommandFailure(path + ": cannot write the PNG image");
}

}
