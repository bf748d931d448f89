/*
 * Repaints the walker's rows from scratch: the white wipe must come first, since it would erase
 * the arrow and label.
 */
#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "scene/Scene.h"

#include <cstdio>

namespace tarvik {

void DrawWalkerBand(World& world, ClientArea& view)
{
    int const x = ClientXOf(world.m_walker);
    ClientDC dc(view);

    // Wipes the old arrow and label wherever they were, never reaching row 82.
    Pen const eraser { PenStyle::Solid, kBandPenWidth, kWhite };
    dc.SelectObject(eraser);
    dc.MoveTo(kBandLeftX, kBandCentreY);
    dc.LineTo(kBandRightX, kBandCentreY);

    Pen const arrow { PenStyle::Solid, 0, kBlack };
    dc.SelectObject(arrow);
    // The shaft's 84 to 140 paints rows 84..139, ending just above the label's top row.
    for (auto const& line : kArrowLines) {
        dc.MoveTo(x + line.m_dx, line.m_fromY);
        dc.LineTo(x + line.m_dx, line.m_toY);
    }

    // This overwrites the world's shared text buffer, hence the non-const world.
    std::snprintf(world.m_text, sizeof world.m_text, "kovra");
    DrawTextAt(world.m_text, view, x + kWalkerLabelOffsetX, kWalkerLabelY, kWalkerLabelSize);
}

}
