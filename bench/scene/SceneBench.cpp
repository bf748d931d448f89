#include "scene/ClientDC.h"
#include "scene/Scene.h"
#include "scene/Stroke.h"
#include "scene/qt/QtText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <memory>

namespace tarvik {
namespace {

// The animation timer's period. The scene figures also say how many such repaints fit into one
// tick: the aim is 15 for a full repaint and 100 for a walker band.
constexpr double kTickSeconds = 0.030;

// Times each run of `body` by hand so that the tick counter can be worked out from the same
// figures that are reported.
template<typename Body>
void RunAgainstTick(benchmark::State& state, Body body)
{
    double total = 0.0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        body();
        benchmark::ClobberMemory();
        double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (total > 0.0)
        state.counters["fit_per_tick"] = kTickSeconds * static_cast<double>(state.iterations()) / total;
}

std::unique_ptr<World> MakeWorld(int mode)
{
    auto world = std::make_unique<World>();
    FillMidpoint(world->Table(), kPositions);
    world->m_beanA = 120;
    world->m_beanB = 760;
    world->m_walker = 300;
    world->m_mode = mode;
    world->m_speed = kStartSpeed;
    return world;
}

char const kDocument = 0;

// What the view does for RedrawAll: erase, then the whole scene.
void FullRepaint(benchmark::State& state)
{
    auto world = MakeWorld(static_cast<int>(state.range(0)));
    ClientArea view(1000, 200);
    RunAgainstTick(state, [&] {
        view.EraseWhite();
        OnDraw(*world, view, &kDocument);
    });
}
BENCHMARK(FullRepaint)->Arg(ModeIdle)->Arg(ModePlaying)->ArgName("mode")->UseManualTime();

// What the animation does for RedrawWalkerBand, the walker moving one step each time.
void WalkerBandRedraw(benchmark::State& state)
{
    auto world = MakeWorld(ModePlaying);
    ClientArea view(1000, 200);
    OnDraw(*world, view, &kDocument);
    RunAgainstTick(state, [&] {
        world->m_walker = (world->m_walker + 1) % kPositions;
        DrawWalkerBand(*world, view);
    });
}
BENCHMARK(WalkerBandRedraw)->UseManualTime();

// The same at the scales of high-DPI screens: s times the pixels each way.
void FullRepaintAtScale(benchmark::State& state)
{
    auto world = MakeWorld(ModePlaying);
    ClientArea view(1000, 200, kDefaultDpi, static_cast<int>(state.range(0)));
    RunAgainstTick(state, [&] {
        view.EraseWhite();
        OnDraw(*world, view, &kDocument);
    });
}
BENCHMARK(FullRepaintAtScale)->DenseRange(1, 3)->ArgName("scale")->UseManualTime();

void WalkerBandRedrawAtScale(benchmark::State& state)
{
    auto world = MakeWorld(ModePlaying);
    ClientArea view(1000, 200, kDefaultDpi, static_cast<int>(state.range(0)));
    OnDraw(*world, view, &kDocument);
    RunAgainstTick(state, [&] {
        world->m_walker = (world->m_walker + 1) % kPositions;
        DrawWalkerBand(*world, view);
    });
}
BENCHMARK(WalkerBandRedrawAtScale)->DenseRange(1, 3)->ArgName("scale")->UseManualTime();

// The pieces, to show where the time goes.

void EraseOnly(benchmark::State& state)
{
    ClientArea view(1000, 200);
    for (auto _ : state) {
        view.EraseWhite();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EraseOnly);

void BandStrokeOnly(benchmark::State& state)
{
    ClientArea view(1000, 200);
    for (auto _ : state) {
        PaintCapsule(view.Image(), 0, 128, 999, 128, 45.0, MakeRgb(255, 255, 255));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BandStrokeOnly);

void BeanOnly(benchmark::State& state)
{
    ClientArea view(1000, 200);
    for (auto _ : state) {
        DrawBean(450, view);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BeanOnly);

// One label as the scene draws it: surface, font, metrics, white box, QPainter, glyphs.
void TextAtOnly(benchmark::State& state)
{
    ClientArea view(1000, 200);
    char text[16] = "kovra";
    int const size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrawTextAt(text, view, 300, 140, size);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TextAtOnly)->Arg(kLabelSize)->Arg(kWalkerLabelSize)->Arg(kButtonSize)->ArgName("size");

void FontCreationOnly(benchmark::State& state)
{
    for (auto _ : state) {
        Font font;
        font.CreatePointFont(kWalkerLabelSize, "", kDefaultDpi);
        QFontMetrics const metrics(QFontOf(font.Get()));
        benchmark::DoNotOptimize(metrics.ascent());
    }
}
BENCHMARK(FontCreationOnly);

void PainterBeginEndOnly(benchmark::State& state)
{
    ClientArea view(1000, 200);
    for (auto _ : state) {
        QImage target(reinterpret_cast<uchar*>(view.Image().Data()), view.Width(), view.Height(),
            view.Image().BytesPerLine(), QImage::Format_RGB32);
        QPainter painter(&target);
        benchmark::DoNotOptimize(painter.isActive());
    }
}
BENCHMARK(PainterBeginEndOnly);

}
}

// Fonts need a running QGuiApplication; no window is shown.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication app(argc, argv);
    tarvik::InstallQtText();
    std::setlocale(LC_NUMERIC, "C");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
