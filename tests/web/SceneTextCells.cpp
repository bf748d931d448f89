// Prints the cell of every text that the desktop draws for one scene, one "x y width height" a
// line, in pixels of the image. Usage: scene_text_cells BEAN_A BEAN_B WALKER MODE [SCALE]
// (MODE 0 idle, 1 playing; SCALE device pixels to the unit, 1 when not given).

#include "scene/Scene.h"
#include "scene/qt/QtText.h"
#include "world/StrategyTable.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Qt's text, with every cell it draws written down.
class RecordingText final : public tarvik::TextRasteriser {
public:
    tarvik::TextCell Measure(tarvik::FontSpec const& font, std::u16string_view text) override
    {
        return m_qt.Measure(font, text);
    }

    void DrawGlyphs(tarvik::PixelImage& image, tarvik::Box const& cell, int ascent, tarvik::FontSpec const& font,
        std::u16string_view text) override
    {
        m_cells.push_back(cell);
        m_qt.DrawGlyphs(image, cell, ascent, font, text);
    }

    std::vector<tarvik::Box> const& Cells() const { return m_cells; }

private:
    tarvik::QtTextRasteriser m_qt;
    std::vector<tarvik::Box> m_cells;
};

}

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s BEAN_A BEAN_B WALKER MODE [SCALE]\n", argv[0]);
        return 2;
    }
    double const scale = argc == 6 ? std::atof(argv[5]) : 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    auto world = std::make_unique<tarvik::World>();
    tarvik::FillMidpoint(world->Table(), tarvik::kPositions);
    world->m_beanA = std::atoi(argv[1]);
    world->m_beanB = std::atoi(argv[2]);
    world->m_walker = std::atoi(argv[3]);
    world->m_mode = std::atoi(argv[4]);
    world->m_speed = tarvik::kStartSpeed;

    RecordingText text;
    tarvik::InstallTextRasteriser(&text);
    tarvik::RenderScene(*world, 1000, 200, tarvik::kDefaultDpi, scale);
    for (tarvik::Box const& cell : text.Cells())
        std::printf("%d %d %d %d\n", cell.m_x, cell.m_y, cell.m_width, cell.m_height);
    return 0;
}
