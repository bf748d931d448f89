/*
 * Paints a bean in three passes over one surface: the dot, four azure sides, then blue over the
 * middle of each side, which azure would cover if it came later.
 */
#include "scene/ClientDC.h"
#include "scene/Layout.h"
#include "scene/Scene.h"

namespace tarvik {

namespace {

// Blue is the high byte and red the low one, so 0xFF8000 is red 0, green 128, blue 255.
inline constexpr ColorRef kCyan = 0xFFFF00;
inline constexpr ColorRef kAzure = 0xFF8000;
inline constexpr ColorRef kBlue = 0xFF0000;

// A 5-pixel dot filling the 4 by 4 interior, then an azure and a blue outline round it; the
// glyph's four corners are left alone.
inline constexpr int kDotWidth = 5;

struct BeanStroke {
    int m_fromDx;
    int m_fromY;
    int m_toDx;
    int m_toY;
};

inline constexpr BeanStroke kDot { 0, 80, 1, 80 };

inline constexpr BeanStroke kAzureOutline[] = {
    { -1, 77, 3, 77 },
    { -1, 82, 3, 82 },
    { -2, 78, -2, 82 },
    { 3, 78, 3, 82 },
};

// End points stay unpainted: { 0, 77, 2, 77 } covers columns x and x + 1, leaving azure at x - 1
// and x + 2.
inline constexpr BeanStroke kBlueOutline[] = {
    { 0, 77, 2, 77 },
    { 0, 82, 2, 82 },
    { -2, 79, -2, 81 },
    { 3, 79, 3, 81 },
};

void Stroke(ClientDC& dc, int x, BeanStroke const& stroke)
{
    dc.MoveTo(x + stroke.m_fromDx, stroke.m_fromY);
    dc.LineTo(x + stroke.m_toDx, stroke.m_toY);
}

}

void DrawBean(int position, ClientArea& view)
{
    int const x = ClientXOf(position);
    ClientDC dc(view);
    Pen const dot { PenStyle::Solid, kDotWidth, kCyan };
    Pen const azure { PenStyle::Solid, 1, kAzure };
    Pen const blue { PenStyle::Solid, 1, kBlue };

    dc.SelectObject(dot);
    Stroke(dc, x, kDot);
    dc.SelectObject(azure);
    for (auto const& stroke : kAzureOutline)
        Stroke(dc, x, stroke);
    dc.SelectObject(blue);
    for (auto const& stroke : kBlueOutline)
        Stroke(dc, x, stroke);
}

}
