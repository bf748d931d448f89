#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "scene/Scene.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <locale.h>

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

// The labels read 0.5, not 0,5, whatever locale the process runs in (Qt adopts the user's at
// start-up): the formatting runs under the C locale on this thread for the scope's lifetime.
class ClassicNumbers {
public:
    ClassicNumbers()
        : m_classic(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0)))
    {
        if (m_classic)
            m_previous = uselocale(m_classic);
    }

    ~ClassicNumbers()
    {
        if (!m_classic)
            return;
        uselocale(m_previous);
        freelocale(m_classic);
    }

    ClassicNumbers(ClassicNumbers const&) = delete;
    ClassicNumbers& operator=(ClassicNumbers const&) = delete;

private:
    locale_t m_classic {};
    locale_t m_previous {};
};

void FormatTickLabel(World& world, int i)
{
    ClassicNumbers const classic;
    std::snprintf(world.m_text, sizeof world.m_text, "%.1lf", i / kTicksPerLine);
}

}

void OnDraw(World& world, ClientArea& view, void const* document)
{
    if (!document)
        return;

    ClientDC dc(view);
    Pen const ruler { PS_SOLID, 1, kBlack };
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
    Pen const threshold { PS_SOLID, 1, kRed };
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
