#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "scene/Scene.h"
#include "scene/Stroke.h"

#include <algorithm>

namespace tarvik {

namespace {

// The bean glyph's box: columns p + 40..p + 45, rows 77..82.
inline constexpr int kBeanGlyphOffsetX = -2;
inline constexpr int kBeanGlyphTop = 77;
inline constexpr int kBeanGlyphSize = 6;
// The arrow's box: the widest line pair (two barbs, W + 38 and W + 47) from the tip to the shaft's end.
inline constexpr int kArrowOffsetX = -4;
inline constexpr int kArrowWidth = 10;
inline constexpr int kArrowTop = 84;
inline constexpr int kArrowBottom = 139;
// Room between the glyph and its mark.
inline constexpr int kBeanMarkMargin = 3;
inline constexpr int kWalkerMarkMargin = 2;
// Rows that the walker band wipes: a walker's mark inside them goes with the next band redraw.
inline constexpr int kBandTop = kBandCentreY - kBandPenWidth / 2;
inline constexpr int kBandBottom = kBandCentreY + kBandPenWidth / 2 - 1;

Box Inflated(Box box, int margin)
{
    return Box { box.m_x - margin, box.m_y - margin, box.m_width + 2 * margin, box.m_height + 2 * margin };
}

Box United(Box a, Box b)
{
    if (b.IsEmpty())
        return a;
    int const left = std::min(a.m_x, b.m_x);
    int const top = std::min(a.m_y, b.m_y);
    int const right = std::max(a.Right(), b.Right());
    int const bottom = std::max(a.Bottom(), b.Bottom());
    return Box { left, top, right - left + 1, bottom - top + 1 };
}

Box BeanGlyphBox(int position)
{
    return Box { ClientXOf(position) + kBeanGlyphOffsetX, kBeanGlyphTop, kBeanGlyphSize, kBeanGlyphSize };
}

// The units that a box of the image's pixels touches.
Box UnitsOf(Box const& pixels, double scale)
{
    int const left = UnitOf(pixels.m_x, scale);
    int const top = UnitOf(pixels.m_y, scale);
    return Box { left, top, UnitOf(pixels.Right(), scale) - left + 1, UnitOf(pixels.Bottom(), scale) - top + 1 };
}

// The arrow and its "kovra" label, as the installed text measures the label.
Box WalkerGlyphBox(int walker, ClientArea& view)
{
    int const x = ClientXOf(walker);
    Box const arrow { x + kArrowOffsetX, kArrowTop, kArrowWidth, kArrowBottom - kArrowTop + 1 };
    Font font;
    font.CreatePointFont(kWalkerLabelSize, "", view.DpiY());
    ClientDC dc(view);
    dc.SelectObject(font);
    Box const label = dc.TextBox(x + kWalkerLabelOffsetX, kWalkerLabelY, u"kovra");
    return label.IsEmpty() ? arrow : United(arrow, UnitsOf(label, view.Scale()));
}

// Black and white units in turn, so that the mark shows on the white ground and on black lines.
Rgb DotColour(int x, int y)
{
    return (x + y) % 2 == 0 ? RgbOf(kBlack) : RgbOf(kWhite);
}

// One unit of the mark: s by s pixels of the image at scale s.
void PaintDot(ClientArea& view, int x, int y)
{
    FillBox(view.Image(), DeviceBoxOf(Box { x, y, 1, 1 }, view.Scale()), DotColour(x, y));
}

}

Box FocusMarkBox(World const& world, Pick item, ClientArea& view)
{
    if (item != PickWalker)
        return Inflated(BeanGlyphBox(PickPosition(world, item)), kBeanMarkMargin);
    Box const mark = Inflated(WalkerGlyphBox(world.m_walker, view), kWalkerMarkMargin);
    // Kept to the band's rows, which every band redraw wipes, wherever the walker went.
    int const top = std::max(mark.m_y, kBandTop);
    int const bottom = std::min(mark.Bottom(), kBandBottom);
    return Box { mark.m_x, top, mark.m_width, bottom - top + 1 };
}

void DrawFocusMark(World const& world, Pick item, ClientArea& view)
{
    Box const box = FocusMarkBox(world, item, view);
    for (int x = box.m_x; x <= box.Right(); ++x) {
        PaintDot(view, x, box.m_y);
        PaintDot(view, x, box.Bottom());
    }
    for (int y = box.m_y + 1; y < box.Bottom(); ++y) {
        PaintDot(view, box.m_x, y);
        PaintDot(view, box.Right(), y);
    }
}

}
