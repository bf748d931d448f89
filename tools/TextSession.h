#pragma once

#include <memory>

namespace tarvik {

// What the scene's texts need for as long as a command draws: on Linux a QGuiApplication (on the
// offscreen platform unless the user names another in QT_QPA_PLATFORM; no display needed) and
// Qt's text, on Windows GDI's. Installs the platform's text rasteriser for the scene.
class TextSession {
public:
    TextSession();
    ~TextSession();
    TextSession(TextSession const&) = delete;
    TextSession& operator=(TextSession const&) = delete;

private:
    struct Platform;
    std::unique_ptr<Platform> m_platform;
};

}
