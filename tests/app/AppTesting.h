#pragma once

// Mouse events go through the window, as the platform's would: implicit grab, double clicks.
#define QTEST_QPA_MOUSE_HANDLING
#include <QtTest>

#include "app/MainFrame.h"
#include "app/TarvikApp.h"
#include "app/TarvikView.h"
#include "app/framework/DocTemplate.h"
#include "app/framework/Document.h"
#include "app/framework/qt/Application.h"
#include "app/framework/qt/FrameWidget.h"
#include "app/framework/qt/ViewWidget.h"

#include <QSettings>
#include <QTemporaryDir>

#include <optional>

namespace tarvik::testing {

// Answers every box and dialog at once: messages are recorded, file names come from queues
// (an empty queue cancels).
class FakePrompts : public Prompts {
public:
    struct Message {
        QString text;
        QString caption;
    };

    void ShowMessage(std::string_view text, std::string_view caption) override
    {
        messages.append({ QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) });
    }
    std::string AskOpenFileName() override { return openAnswers.isEmpty() ? std::string() : openAnswers.takeFirst().toStdString(); }
    std::string AskSaveFileName(std::string const& suggested) override
    {
        suggestions.append(QString::fromStdString(suggested));
        return saveAnswers.isEmpty() ? std::string() : saveAnswers.takeFirst().toStdString();
    }

    QList<Message> messages;
    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList suggestions;
};

// Settings and the current folder (without solution.txt) in a temporary folder for one test case.
class Sandbox {
public:
    Sandbox()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    ~Sandbox() { QDir::setCurrent(m_previous); }

    QString Path(QString const& name) const { return m_dir.filePath(name); }
    QString SettingsFile() const
    {
        return m_dir.filePath(QStringLiteral("config/Tarvik/Tarvik.conf"));
    }
    // Where earlier versions kept them, under the Windows registry key's name.
    QString OldSettingsFile() const
    {
        return m_dir.filePath(QStringLiteral("config/应用程序向导生成的本地应用程序/Tarvik.conf"));
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// One start of the program, with its boxes answered by FakePrompts.
class Session {
public:
    explicit Session(std::optional<std::uint32_t> seed = 1, QString const& file = {})
    {
        auto prompts = std::make_unique<FakePrompts>();
        m_prompts = prompts.get();
        m_app.SetPrompts(std::move(prompts));
        CommandLineInfo info;
        info.seed = seed;
        info.fileName = file.toStdString();
        m_app.SetCommandLine(info);
    }
    ~Session() { End(); }

    bool Start() { return m_started = m_app.InitInstance(); }
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (auto* frame = Window())
            frame->close();
        m_app.ExitInstance();
    }

    CTarvikApp& App() { return m_app; }
    // Its translations and icon, Qt's side of it.
    QtApplication& Qt() { return QtApplication::Of(m_app); }
    FakePrompts& Prompts() { return *m_prompts; }
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_app.MainWindow()); }
    // The frame's and the view's Qt windows, which the tests drive.
    FrameWidget* Window() const { return WidgetOf(m_app.MainWindow()); }
    CTarvikView* View() const { return Frame() ? static_cast<CTarvikView*>(Frame()->GetActiveView()) : nullptr; }
    ViewWidget* Widget() const { return WidgetOf(View()); }
    Document* Doc() const { return m_app.GetDocTemplate() ? m_app.GetDocTemplate()->GetDocument() : nullptr; }

private:
    CTarvikApp m_app;
    FakePrompts* m_prompts { nullptr };
    bool m_started { false };
    bool m_ended { false };
};

// A point of the view's client area in the coordinates of its top-level window.
inline QPoint WindowPoint(View* view, QPoint client)
{
    ViewWidget const* widget = WidgetOf(view);
    return widget->mapTo(widget->window(), client + widget->contentsRect().topLeft());
}

// What the screen shows of the client area.
inline QImage Shown(View* view)
{
    ViewWidget* widget = WidgetOf(view);
    return widget->grab(widget->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool IsWhite(QImage const& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

}
