// The program's own classes on Qt's offscreen platform: a start up to the shown frame, and one
// frame of the animation at full speed (tick, walker band or full repaint, paint).
#include "app/framework/FrameWindow.h"
#include "app/framework/qt/FrameWidget.h"
#include "app/framework/qt/ViewWidget.h"
#include "app/TarvikApp.h"
#include "app/TarvikView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

using namespace tarvik;

namespace {

// Every box is answered at once.
class AnsweringPrompts : public Prompts {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

class Program {
public:
    Program()
    {
        m_app.SetPrompts(std::make_unique<AnsweringPrompts>());
        CommandLineInfo info;
        info.seed = 1;
        m_app.SetCommandLine(info);
    }
    ~Program()
    {
        if (auto* frame = WidgetOf(m_app.MainWindow()))
            frame->close();
        m_app.ExitInstance();
    }
    bool Start() { return m_app.InitInstance(); }
    CTarvikView* View() const { return static_cast<CTarvikView*>(m_app.MainWindow()->GetActiveView()); }

private:
    CTarvikApp m_app;
};

void BM_StartToFrameShown(benchmark::State& state)
{
    for (auto _ : state) {
        auto program = std::make_unique<Program>();
        if (!program->Start()) {
            state.SkipWithError("the program did not start");
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(WidgetOf(program->View())->isVisible());
        // Closing is not part of the start.
        state.PauseTiming();
        program.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFrameShown)->Unit(benchmark::kMillisecond);

void BM_PlayingTickAtSpeed255(benchmark::State& state)
{
    Program program;
    if (!program.Start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    QApplication::processEvents();
    CTarvikView* view = program.View();
    ViewWidget* widget = WidgetOf(view);
    view->m_mode = ModePlaying;
    view->m_speed = kMaxSpeed;
    for (auto _ : state) {
        view->OnTimer(CTarvikView::kAnimationTimer);
        widget->repaint();
    }
}
BENCHMARK(BM_PlayingTickAtSpeed255)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    // Settings and the current folder (no solution.txt: the midpoint rule) in a scratch folder.
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("config")));
    QDir::setCurrent(scratch.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
