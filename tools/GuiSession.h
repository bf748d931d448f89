#pragma once

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>

namespace tarvik {

// Text drawing needs a QGuiApplication. A command-line tool never shows a window, so without a
// QT_QPA_PLATFORM of the user's it uses the offscreen platform (no display needed). The session
// also installs Qt's text for the scene.
class GuiSession {
public:
    GuiSession();

private:
    int m_argc { 1 };
    char m_name[16] { "tarvik-strategy" };
    char* m_argv[2] { m_name, nullptr };
    std::unique_ptr<QGuiApplication> m_application {};
};

class OutputFile;

// Writes the image as PNG (OutputFile.h says how); a failure is a CommandFailure naming the path.
void SavePng(QImage const& image, OutputFile const& output);

}
