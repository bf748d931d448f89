#include "web/WorldDrags.h"

namespace tarvik {

namespace {

// A press on row 79 hits a bean at p for x = p + 40 .. p + 45; the walker's box lies below row 84.
constexpr int kBeanRowY = 79;
constexpr int kBeanFirstHitX = 40;
constexpr int kBeanLastHitX = 45;
constexpr int kWalkerPressY = 100;

Redraw Combine(Redraw first, Redraw second)
{
    return first > second ? first : second;
}

Redraw Drag(World& world, int pressX, int pressY, int position)
{
    Redraw const pressed = world.PointerDown(pressX, pressY);
    Redraw const moved = world.PointerMove(ClientXOf(position));
    return Combine(Combine(pressed, moved), world.PointerUp());
}

// Of two beans one press hits, the world drags bean B: bean B is always the one grabbed where
// the two lie together, and bean A is grabbed on the side away from bean B.
Redraw DragBeanB(World& world, int position)
{
    return Drag(world, world.m_beanB + kBeanFirstHitX, kBeanRowY, position);
}

Redraw DragBeanA(World& world, int position)
{
    int const offset = world.m_beanA < world.m_beanB ? kBeanFirstHitX : kBeanLastHitX;
    return Drag(world, world.m_beanA + offset, kBeanRowY, position);
}

}

Redraw DragBeansTo(World& world, int a, int b)
{
    if (world.m_mode != ModeIdle)
        return RedrawNone;
    Redraw redraw = RedrawNone;
    // Two beans on one position: bean B is moved off first, so that bean A can be grabbed alone.
    if (world.m_beanA == world.m_beanB && world.m_beanA != a)
        redraw = Combine(redraw, DragBeanB(world, b != world.m_beanA ? b : a));
    if (world.m_beanA != a)
        redraw = Combine(redraw, DragBeanA(world, a));
    if (world.m_beanB != b)
        redraw = Combine(redraw, DragBeanB(world, b));
    return redraw;
}

Redraw DragWalkerTo(World& world, int walker)
{
    if (world.m_mode != ModeIdle)
        return RedrawNone;
    if (world.m_walker == walker)
        return RedrawNone;
    return Drag(world, ClientXOf(world.m_walker), kWalkerPressY, walker);
}

}
