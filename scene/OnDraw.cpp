#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tarvik {

namespace {

inline constexpr ColorRef kRed = 0x0000FF;

int TickLength(int i)
{
    if (i % kLabelEvery == 0)
        return kLongTick;
    if (i % kMediumTickEvery == 0)
        return kMediumTick;
    return kShortTick;
}

// The table may hold any 32-bit value; T + 42 is worked out without overflow, and a column off
// the client area is kept off it (one past either edge) so that nothing of it is drawn.
int ThresholdColumn(std::int32_t threshold, ClientArea const& view)
{
    std::int64_t const column = std::int64_t { threshold } + kOriginX;
    return static_cast<int>(std::clamp<std::int64_t>(column, -1, view.Width()));
}

// A label is drawn on every tenth tick and reads its fraction of the line with one digit after
// the point, as "%.1lf" prints it in the C locale. Written from whole tenths, so that no locale
// (Qt adopts the user's at start-up) can turn the point into a comma, on any C library.
void FormatTickLabel(World& world, int i)
{
    int const tenths = static_cast<int>(std::lround(i * 10 / kTicksPerLine));
    std::snprintf(world.m_text, sizeof world.m_text, "%d.%d", tenths / 10, tenths % 10);
}

}

void OnDraw(World& world, ClientArea& view, void const* document)
{
    if (!document)
        return;

    ClientDC dc(view);
    Pen const ruler { PenStyle::Solid, 1, kBlack };
    dc.SelectObject(ruler);
    dc.MoveTo(kOriginX, kBaselineY);
    dc.LineTo(kBaselineEndX, kBaselineY);

    // Each label goes on before its own tick and after the ticks to its left.
    for (int i = 0, x = kOriginX; x <= kLastTickX; ++i, x += kTickSpacing) {
        if (i % kLabelEvery == 0) {
            FormatTickLabel(world, i);
            DrawTextAt(world.m_text, view, x + kTickLabelOffsetX, kTickLabelY, kLabelSize);
        }
        dc.MoveTo(x, kBaselineY - TickLength(i));
        dc.LineTo(x, kBaselineY);
    }

    DrawBean(world.m_beanA, view);
    DrawBean(world.m_beanB, view);

    // Read as [bean A][bean B] whichever lies further left.
    int const column = ThresholdColumn(world.Threshold(), view);
    Pen const threshold { PenStyle::Solid, 1, kRed };
    dc.SelectObject(threshold);
    dc.MoveTo(column, kThresholdTopY);
    dc.LineTo(column, kThresholdEndY);

    DrawWalkerBand(world, view);

    // Last, so that their white boxes hide whatever lies under them.
    if (world.m_mode == ModePlaying) {
        std::snprintf(world.m_text, sizeof world.m_text, "Stop");
        DrawTextAt(world.m_text, view, kStopX, kButtonY, kButtonSize);
        std::snprintf(world.m_text, sizeof world.m_text, "+");
        DrawTextAt(world.m_text, view, kPlusX, kButtonY, kButtonSize);
        std::snprintf(world.m_text, sizeof world.m_text, "-");
        DrawTextAt(world.m_text, view, kMinusX, kButtonY, kButtonSize);
    } else {
        std::snprintf(world.m_text, sizeof world.m_text, "Go");
        DrawTextAt(world.m_text, view, kGoX, kButtonY, kButtonSize);
    }
}

}
