#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/GuiSession.h"
#include "tools/Options.h"
#include "tools/OutputFile.h"
#include "tools/TableFile.h"

#include "solver/DepartureColour.h"
#include "world/Geometry.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace tarvik {

namespace {

// Layout of the figure: the square map at the left, the colour bar at the right.
constexpr int kMarginLeft = 70;
constexpr int kMarginTop = 56;
constexpr int kMarginBottom = 56;
constexpr int kBarGap = 24;
constexpr int kBarWidth = 18;
constexpr int kBarLabels = 200;
constexpr int kMinMapSide = 100;
constexpr int kTickLength = 5;
constexpr int kAxisTicks = 5;
constexpr int kBarTicks = 4;

struct PlotOptions {
    std::string file {};
    int positions { kPositions };
    TableRules rules {};
    ImageSize size { 900, 700 };
    std::string output {};
};

QColor ColourOf(double value, double range)
{
    DepartureRgb const colour = DepartureColour(value, range);
    return { colour.red, colour.green, colour.blue };
}

// A round step for about `count` ticks over 0..limit.
int TickStep(int limit, int count)
{
    double const raw = static_cast<double>(limit) / count;
    double const power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double const factor : { 1.0, 2.0, 5.0, 10.0 }) {
        if (factor * power >= raw)
            return std::max(1, static_cast<int>(factor * power));
    }
    return std::max(1, static_cast<int>(10.0 * power));
}

void RunPlot(PlotOptions const& options)
{
    int const n = options.positions;
    std::vector<std::int32_t> const table = ReadTableFile(options.file, n, options.rules);
    OutputFile const output(options.output);
    int const side = std::min(options.size.width - kMarginLeft - kBarGap - kBarWidth - kBarLabels,
        options.size.height - kMarginTop - kMarginBottom);
    if (side < kMinMapSide)
        throw UsageError("--size is too small for the plot; try at least "
            + std::to_string(kMarginLeft + kBarGap + kBarWidth + kBarLabels + kMinMapSide) + "x" + std::to_string(kMarginTop + kMarginBottom + kMinMapSide));

    auto const departure = [&](int a, int b) { return DepartureOf(table.data(), n, a, b); };
    double const range = DepartureRange(table.data(), n);

    GuiSession session;
    QImage image(options.size.width, options.size.height, QImage::Format_RGB32);
    image.fill(Qt::white);

    // The map: a to the right, b upwards; each pixel shows the pair at its centre.
    QRect const map(kMarginLeft, kMarginTop, side, side);
    for (int py = 0; py < side; ++py) {
        int const b = static_cast<int>((static_cast<std::int64_t>(side - 1 - py) * 2 + 1) * n / (2 * side));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(map.top() + py));
        for (int px = 0; px < side; ++px) {
            int const a = static_cast<int>((static_cast<std::int64_t>(px) * 2 + 1) * n / (2 * side));
            line[map.left() + px] = ColourOf(departure(a, b), range).rgb();
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    QFontMetrics const metrics(font);
    painter.setPen(Qt::black);
    painter.drawRect(map.adjusted(0, 0, -1, -1));

    int const step = TickStep(n - 1, kAxisTicks);
    for (int p = 0; p < n; p += step) {
        int const x = map.left() + static_cast<int>((static_cast<std::int64_t>(p) * 2 + 1) * side / (2 * n));
        int const y = map.bottom() - static_cast<int>((static_cast<std::int64_t>(p) * 2 + 1) * side / (2 * n));
        QString const label = QString::number(p);
        painter.drawLine(x, map.bottom() + 1, x, map.bottom() + kTickLength);
        painter.drawText(QRect(x - 40, map.bottom() + kTickLength + 2, 80, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, label);
        painter.drawLine(map.left() - kTickLength, y, map.left() - 1, y);
        painter.drawText(QRect(0, y - metrics.height() / 2, map.left() - kTickLength - 3, metrics.height()), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.drawText(QRect(map.left(), map.bottom() + kTickLength + metrics.height() + 4, side, metrics.height()), Qt::AlignHCenter,
        QStringLiteral("bean a (position)"));
    painter.save();
    painter.translate(14, map.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-side / 2, -metrics.height() / 2, side, metrics.height()), Qt::AlignHCenter, QStringLiteral("bean b (position)"));
    painter.restore();

    QFont titleFont = font;
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(QRect(0, 8, options.size.width, 22), Qt::AlignHCenter,
        QStringLiteral("Threshold minus midpoint rule, t[a][b] − ⌊(a+b+1)/2⌋: ") + (options.file == kStandardInput ? QStringLiteral("standard input") : QFileInfo(QString::fromStdString(options.file)).fileName()));
    painter.setFont(font);
    painter.drawText(QRect(0, 30, options.size.width, 20), Qt::AlignHCenter,
        QStringLiteral("%1 positions; white = same as the midpoint rule").arg(n));

    // The colour bar, +range at the top.
    QRect const bar(map.right() + kBarGap, map.top(), kBarWidth, side);
    for (int py = 0; py < side; ++py) {
        double const value = range * (1.0 - 2.0 * (py + 0.5) / side);
        painter.setPen(ColourOf(value, range));
        painter.drawLine(bar.left(), bar.top() + py, bar.right(), bar.top() + py);
    }
    painter.setPen(Qt::black);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    for (int i = 0; i <= kBarTicks; ++i) {
        double const value = range * (1.0 - 2.0 * i / kBarTicks);
        int const y = bar.top() + i * (side - 1) / kBarTicks;
        painter.drawLine(bar.right(), y, bar.right() + kTickLength, y);
        painter.drawText(QRect(bar.right() + kTickLength + 3, y - metrics.height() / 2, 60, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            QString::number(value, 'g', 4));
    }
    int const notesLeft = bar.right() + kTickLength + 50;
    QRect const notes(notesLeft, bar.top(), options.size.width - notesLeft - 4, side);
    painter.drawText(notes, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QStringLiteral("positions of threshold\nminus midpoint\n\nred: walkers keep to the left bean past the midpoint\n\nblue: walkers turn to the right bean before the midpoint"));
    painter.end();

    SavePng(image, output);
}

}

void AddPlotCommand(CLI::App& app)
{
    auto options = std::make_shared<PlotOptions>();
    CLI::App* command = app.add_subcommand("plot", "Heat map of how far a table departs from the midpoint rule");
    AddTableArgument(*command, options->file)->required();
    AddTableRulesOptions(*command, options->rules);
    AddPositionsOption(*command, options->positions);
    AddSizeOption(*command, options->size, "Image size in pixels");
    AddOutputOption(*command, options->output, "PNG file to write (- for standard output)", "PNG")->required();
    command->callback([options] { RunPlot(*options); });
}

}
