/*
 * Draws a threshold table as a heat map of its departure from the midpoint rule and saves it as a
 * PNG. The registration function binds the options to a shared struct, and its callback hands them
 * to one function that reads the table, checks the target and the size, paints, and saves last.
 * The map and the colour bar take their colours from the same range, so a shade means the same
 * value in both. Glyphs go through a small lettering class that measures a text first and then
 * places it in a box.
 */
#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/Options.h"
#include "tools/OutputFile.h"
#include "tools/PngFile.h"
#include "tools/TableFile.h"
#include "tools/TextSession.h"

#include "scene/PixelImage.h"
#include "scene/Stroke.h"
#include "scene/TextRasteriser.h"
#include "solver/DepartureColour.h"
#include "world/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvik {

namespace {

// Layout of the figure: the square map at the left, the colour bar at the right.
constexpr int kMarginLeft = 70;
constexpr int kMarginTop = 56;
constexpr int kMarginBottom = 56;
constexpr int kBarGap = 24;
constexpr int kBarWidth = 18;
// Room to the right of the bar, shared by the tick values and the wrapped notes.
constexpr int kBarLabels = 200;
constexpr int kMinMapSide = 100;
constexpr int kTickLength = 5;
constexpr int kAxisTicks = 5;
constexpr int kBarTicks = 4;
// Text heights in pixels (em heights).
constexpr int kTextPixels = 13;
constexpr int kTitlePixels = 16;

constexpr Rgb kPlotBlack = MakeRgb(0, 0, 0);
constexpr Rgb kPlotWhite = MakeRgb(255, 255, 255);

struct PlotOptions {
    std::string file {};
    int positions { kPositions };
    TableRules rules {};
    ImageSize size { 900, 700 };
    std::string output {};
};

Rgb ColourOf(double value, double range)
{
    DepartureRgb const colour = DepartureColour(value, range);
    return MakeRgb(colour.red, colour.green, colour.blue);
}

// A round step for about `count` ticks over 0..limit.
int TickStep(int limit, int count)
{
    // Takes the first of 1, 2, 5 or 10 times the power of ten below the raw step that reaches it.
    // For limit 899 and count 5 the raw step is 179.8 and the power 100, so 200 is returned. The
    // result is at least 1, because the callers' loop adds it to a position and would not end with
    // 0: limit 2 has a raw step of 0.4, whose candidate 0.5 truncates to 0.
    double const raw = static_cast<double>(limit) / count;
    double const power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double const factor : { 1.0, 2.0, 5.0, 10.0 }) {
        if (factor * power >= raw)
            return std::max(1, static_cast<int>(factor * power));
    }
    return std::max(1, static_cast<int>(10.0 * power));
}

// UTF-8 as the text rasteriser takes it; bytes that are no UTF-8 stand for themselves.
std::u16string Utf16Of(std::string_view utf8)
{
    try {
        auto const* begin = reinterpret_cast<char8_t const*>(utf8.data());
        return std::filesystem::path(begin, begin + utf8.size()).u16string();
    } catch (std::exception const&) {
        return std::u16string(utf8.begin(), utf8.end());
    }
}

// The name of the file that the title shows, without its folders.
std::string FileNameOf(std::string const& path)
{
    // Going through char8_t has the path read as UTF-8 on each platform; a plain char string would
    // be read in the local code page on Windows and garble names outside it.
    auto const* begin = reinterpret_cast<char8_t const*>(path.data());
    std::u8string const name = std::filesystem::path(begin, begin + path.size()).filename().u8string();
    return std::string(name.begin(), name.end());
}

enum class Align { Start, Centre, End };

// Texts in black glyphs on the figure, by the platform's text rasteriser, placed in a box as a
// painter would: left, centred or right across, top, centred or bottom down.
class Lettering {
public:
    // Keeps references to the image and the rasteriser, so both must outlive this object. The
    // installed rasteriser is dereferenced at once, so one must be in place before construction.
    explicit Lettering(PixelImage& image)
        : m_image(image)
        , m_text(*InstalledTextRasteriser())
    {
    }

    int LineHeight(FontSpec const& font) { return m_text.Measure(font, u"").m_height; }
    int Width(FontSpec const& font, std::u16string_view text) { return m_text.Measure(font, text).m_width; }

    void Draw(Box const& box, Align across, Align down, FontSpec const& font, std::u16string_view text, bool bold = false)
    {
        TextCell const cell = m_text.Measure(font, text);
        // The second stroke of bold text adds one pixel, counted here so that both strokes
        // together are aligned: a 50 pixel text centred in 101 starts at 25, as (101 - 51) / 2.
        // The box given to the rasteriser keeps the measured width.
        int const width = cell.m_width + (bold ? 1 : 0);
        Box const placed { Place(box.m_x, box.m_width, width, across), Place(box.m_y, box.m_height, cell.m_height, down),
            cell.m_width, cell.m_height };
        m_text.DrawGlyphs(m_image, placed, cell.m_ascent, font, text);
        // Bold by a second stroke one pixel to the right, which any rasteriser can draw.
        if (bold)
            m_text.DrawGlyphs(m_image, Box { placed.m_x + 1, placed.m_y, placed.m_width, placed.m_height }, cell.m_ascent, font, text);
    }

    // Reading upwards, centred on (centreX, centreY).
    void DrawUpwards(int centreX, int centreY, FontSpec const& font, std::u16string_view text)
    {
        TextCell const cell = m_text.Measure(font, text);
        // The text is first drawn level on a white scratch image and then turned a quarter to the
        // left. With a width of 100, column 0 lands on row top + 99 and column 99 on row top, so
        // the text starts at the bottom. Pixels that are not exactly black are skipped, which
        // keeps the figure's background, and those falling outside the figure are dropped.
        PixelImage level(cell.m_width, cell.m_height, kPlotWhite);
        m_text.DrawGlyphs(level, level.Rect(), cell.m_ascent, font, text);
        int const left = centreX - cell.m_height / 2;
        int const top = centreY - cell.m_width / 2;
        for (int y = 0; y < level.Height(); ++y) {
            for (int x = 0; x < level.Width(); ++x) {
                int const toX = left + y;
                int const toY = top + level.Width() - 1 - x;
                if (level.Pixel(x, y) == kPlotBlack && m_image.Rect().Contains(toX, toY))
                    m_image.SetPixel(toX, toY, kPlotBlack);
            }
        }
    }

    // Paragraphs split at line feeds, each wrapped at blanks within the box's width; the whole
    // centred down the box.
    void DrawWrapped(Box const& box, FontSpec const& font, std::string_view text)
    {
        std::vector<std::u16string> lines;
        std::u16string const all = Utf16Of(text);
        std::size_t start = 0;
        // The comparison includes the size itself, so a text that is empty or ends in a line feed
        // still yields a last, empty line. When no line feed is left, end becomes the size and the
        // next start passes it, which ends the loop. "a\n\nb" gives three lines, the middle one
        // empty.
        while (start <= all.size()) {
            std::size_t const end = std::min(all.find(u'\n', start), all.size());
            std::u16string line;
            std::size_t word = start;
            while (word < end) {
                std::size_t const blank = std::min(all.find(u' ', word), end);
                std::u16string const next = line.empty() ? all.substr(word, blank - word) : line + u' ' + all.substr(word, blank - word);
                // A line is closed only if it already holds something, so a single word wider than
                // the box gets a line of its own and runs past the edge instead of looping or
                // vanishing.
                if (!line.empty() && Width(font, next) > box.m_width) {
                    lines.push_back(line);
                    line = all.substr(word, blank - word);
                } else {
                    line = next;
                }
                word = blank + 1;
            }
            lines.push_back(line);
            start = end + 1;
        }
        int const height = LineHeight(font);
        // If the lines are taller than the box, the offset is negative and they stick out above
        // and below it.
        int y = box.m_y + (box.m_height - height * static_cast<int>(lines.size())) / 2;
        for (std::u16string const& line : lines) {
            Draw(Box { box.m_x, y, box.m_width, height }, Align::Start, Align::Start, font, line);
            y += height;
        }
    }

private:
    static int Place(int start, int room, int size, Align align)
    {
        switch (align) {
        case Align::Start:
            return start;
        case Align::Centre:
            return start + (room - size) / 2;
        case Align::End:
            return start + room - size;
        }
        return start;
    }

    PixelImage& m_image;
    TextRasteriser& m_text;
};

// A one-pixel line from (x0, y0) to (x1, y1), both ends painted; across or down only.
void Line(PixelImage& image, int x0, int y0, int x1, int y1, Rgb colour)
{
    // The + 1 counts both ends: from 5 to 9 is five pixels, and equal ends still paint one.
    FillBox(image, Box { std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1 }, colour);
}

// The outline of a box, one pixel wide, on its own outermost pixels.
void Frame(PixelImage& image, Box const& box, Rgb colour)
{
    Line(image, box.m_x, box.m_y, box.Right(), box.m_y, colour);
    Line(image, box.m_x, box.Bottom(), box.Right(), box.Bottom(), colour);
    Line(image, box.m_x, box.m_y, box.m_x, box.Bottom(), colour);
    Line(image, box.Right(), box.m_y, box.Right(), box.Bottom(), colour);
}

std::string ValueText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

void RunPlot(PlotOptions const& options)
{
    int const n = options.positions;
    std::vector<std::int32_t> const table = ReadTableFile(options.file, n, options.rules);
    // Made before the drawing, since its constructor already checks the target: a path that cannot
    // be written fails here and not after the work.
    OutputFile const output(options.output);
    // The map is square, so the tighter direction decides. At 900x700 both leave 588: 900 - 70 -
    // 24 - 18 - 200 across and 700 - 56 - 56 down. The smallest size accepted is 412x212.
    int const side = std::min(options.size.width - kMarginLeft - kBarGap - kBarWidth - kBarLabels,
        options.size.height - kMarginTop - kMarginBottom);
    if (side < kMinMapSide)
        throw UsageError("--size is too small for the plot; try at least "
            + std::to_string(kMarginLeft + kBarGap + kBarWidth + kBarLabels + kMinMapSide) + "x" + std::to_string(kMarginTop + kMarginBottom + kMinMapSide));

    auto const departure = [&](int a, int b) { return DepartureOf(table.data(), n, a, b); };
    double const range = DepartureRange(table.data(), n);

    // Stands before the Lettering that looks up the rasteriser, and lasts until after the last
    // text is drawn; keep this order.
    TextSession const session;
    PixelImage image(options.size.width, options.size.height, kPlotWhite);

    // The map: a to the right, b upwards; each pixel shows the pair at its centre.
    Box const map { kMarginLeft, kMarginTop, side, side };
    for (int py = 0; py < side; ++py) {
        // Doubling the pixel index and adding 1 addresses the pixel's centre in whole numbers.
        // With n = 900 and side = 588, row 587 gives 900 / 1176 = 0 and row 0 gives 1057500 / 1176
        // = 899, so the index stays within 0..n - 1. The product is formed in 64 bits to keep
        // large inputs from overflowing.
        int const b = static_cast<int>((static_cast<std::int64_t>(side - 1 - py) * 2 + 1) * n / (2 * side));
        Rgb* line = image.Row(map.m_y + py);
        for (int px = 0; px < side; ++px) {
            int const a = static_cast<int>((static_cast<std::int64_t>(px) * 2 + 1) * n / (2 * side));
            line[map.m_x + px] = ColourOf(departure(a, b), range);
        }
    }

    Lettering lettering(image);
    FontSpec const font { kTextPixels };
    int const textHeight = lettering.LineHeight(font);
    Frame(image, map, kPlotBlack);

    int const step = TickStep(n - 1, kAxisTicks);
    for (int p = 0; p < n; p += step) {
        // Goes the other way, from a position to the pixel at the middle of its band: p = 200 with
        // n = 900 and side = 588 gives 401 * 588 / 1800 = 130. The same offset counts from the
        // left edge for a and from the bottom for b.
        int const x = map.m_x + static_cast<int>((static_cast<std::int64_t>(p) * 2 + 1) * side / (2 * n));
        int const y = map.Bottom() - static_cast<int>((static_cast<std::int64_t>(p) * 2 + 1) * side / (2 * n));
        std::u16string const label = Utf16Of(std::to_string(p));
        Line(image, x, map.Bottom() + 1, x, map.Bottom() + kTickLength, kPlotBlack);
        lettering.Draw(Box { x - 40, map.Bottom() + kTickLength + 2, 80, textHeight }, Align::Centre, Align::Start, font, label);
        Line(image, map.m_x - kTickLength, y, map.m_x - 1, y, kPlotBlack);
        lettering.Draw(Box { 0, y - textHeight / 2, map.m_x - kTickLength - 3, textHeight }, Align::End, Align::Centre, font, label);
    }
    lettering.Draw(Box { map.m_x, map.Bottom() + kTickLength + textHeight + 4, side, textHeight }, Align::Centre, Align::Start, font,
        u"bean a (position)");
    lettering.DrawUpwards(14, map.m_y + side / 2, font, u"bean b (position)");

    std::string const name = options.file == kStandardInput ? std::string("standard input") : FileNameOf(options.file);
    lettering.Draw(Box { 0, 8, options.size.width, 22 }, Align::Centre, Align::Start, FontSpec { kTitlePixels },
        Utf16Of("Threshold minus midpoint rule, t[a][b] − ⌊(a+b+1)/2⌋: " + name), true);
    lettering.Draw(Box { 0, 30, options.size.width, 20 }, Align::Centre, Align::Start, font,
        Utf16Of(std::to_string(n) + " positions; white = same as the midpoint rule"));

    // The colour bar, +range at the top.
    Box const bar { map.Right() + kBarGap, map.m_y, kBarWidth, side };
    for (int py = 0; py < side; ++py) {
        // The value at the middle of the row, so the two ends stop half a row short of +range and
        // -range, and the bar is symmetric around zero.
        double const value = range * (1.0 - 2.0 * (py + 0.5) / side);
        Line(image, bar.m_x, bar.m_y + py, bar.Right(), bar.m_y + py, ColourOf(value, range));
    }
    Frame(image, bar, kPlotBlack);
    for (int i = 0; i <= kBarTicks; ++i) {
        // The five ticks stand for range, range / 2, 0, -range / 2 and -range. Scaling by side - 1
        // puts the last one on the bar's bottom row, not below it.
        double const value = range * (1.0 - 2.0 * i / kBarTicks);
        int const y = bar.m_y + i * (side - 1) / kBarTicks;
        Line(image, bar.Right(), y, bar.Right() + kTickLength, y, kPlotBlack);
        lettering.Draw(Box { bar.Right() + kTickLength + 3, y - textHeight / 2, 60, textHeight }, Align::Start, Align::Centre, font,
            Utf16Of(ValueText(value)));
    }
    int const notesLeft = bar.Right() + kTickLength + 50;
    lettering.DrawWrapped(Box { notesLeft, bar.m_y, options.size.width - notesLeft - 4, side }, font,
        "positions of threshold\nminus midpoint\n\nred: walkers keep to the left bean past the midpoint\n\nblue: walkers turn to the right bean before the midpoint");

    SavePng(image, output);
}

}

void AddPlotCommand(CLI::App& app)
{
    // Parsing writes into this struct after the function has returned. The callback's copy of the
    // pointer keeps it alive until then.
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
