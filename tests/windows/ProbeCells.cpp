/*
 * Renders one scene and returns where its texts landed, one line of text for each cell drawn. A
 * recorder stands in as the text rasteriser for that single render, noting each cell in drawing
 * order and passing the work on to GDI, so measuring and drawing stay as GDI does them.
 */
#include "tests/windows/ProbeCells.h"

#include "scene/Layout.h"
#include "scene/Scene.h"
#include "scene/win32/GdiText.h"
#include "world/StrategyTable.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tarvik::probe {

namespace {

// GDI's text, with every cell it draws written down.
class RecordingText final : public TextRasteriser {
public:
    TextCell Measure(FontSpec const& font, std::u16string_view text) override { return m_gdi.Measure(font, text); }

    void DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
        std::u16string_view text) override
    {
        m_cells.push_back(cell);
        m_gdi.DrawGlyphs(image, cell, ascent, font, text);
    }

    std::vector<Box> const& Cells() const { return m_cells; }

private:
    GdiTextRasteriser m_gdi;
    std::vector<Box> m_cells;
};

}

std::string SceneTextCells(int beanA, int beanB, int walker, int mode)
{
    auto world = std::make_unique<World>();
    FillMidpoint(world->Table(), kPositions);
    world->m_beanA = beanA;
    world->m_beanB = beanB;
    world->m_walker = walker;
    world->m_mode = mode;
    world->m_speed = kStartSpeed;
    RecordingText text;
    // Installed by address, so the recorder is taken out again below before it goes out of scope.
    InstallTextRasteriser(&text);
    // As the program draws on this screen: at dpi / 96, the texts at 96 dpi times that.
    int const dpi = ScreenDpiY();
    double const scale = ClampScale(static_cast<double>(dpi) / kDefaultDpi);
    // At 144 dpi this passes a text dpi of 96 and a scale of 1.5 before clamping.
    RenderScene(*world, 1000, 200, std::min(dpi, kDefaultDpi), scale);
    InstallTextRasteriser(nullptr);
    std::string lines;
    for (Box const& cell : text.Cells()) {
        lines += std::to_string(cell.m_x) + " " + std::to_string(cell.m_y) + " " + std::to_string(cell.m_width) + " "
            + std::to_string(cell.m_height) + "\n";
    }
    return lines;
}

}
