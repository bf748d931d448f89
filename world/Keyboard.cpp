#include "Keyboard.h"

#include "Buttons.h"

#include <algorithm>

namespace tarvik {

namespace {

inline constexpr int kItems = 3;

// The larger of two repaints: the whole area includes the walker band.
Redraw Larger(Redraw a, Redraw b)
{
    return std::max(a, b);
}

// A press and a release on a text button.
Redraw Click(World& world, ButtonArea button)
{
    Redraw const down = world.PointerDown(CentreX(button), kButtonCentreY);
    return Larger(down, world.PointerUp());
}

Mode DragModeOf(Pick item)
{
    switch (item) {
    case PickBeanA:
        return ModeDragBeanA;
    case PickBeanB:
        return ModeDragBeanB;
    case PickWalker:
        break;
    }
    return ModeDragWalker;
}

}

std::int32_t PickPosition(World const& world, Pick item)
{
    switch (item) {
    case PickBeanA:
        return world.m_beanA;
    case PickBeanB:
        return world.m_beanB;
    case PickWalker:
        break;
    }
    return world.m_walker;
}

Redraw Keyboard::TakeFocus(FocusEntry entry)
{
    bool const shown = ShowsMark();
    m_focused = true;
    switch (entry) {
    case FocusByTab:
        m_picked = PickBeanA;
        m_keyUsed = true;
        break;
    case FocusByBacktab:
        m_picked = PickWalker;
        m_keyUsed = true;
        break;
    case FocusByPointer:
        m_keyUsed = false;
        break;
    case FocusReturned:
        break;
    }
    return shown || ShowsMark() ? RedrawAll : RedrawNone;
}

Redraw Keyboard::LoseFocus(bool forGood)
{
    bool const shown = ShowsMark();
    m_focused = false;
    if (forGood)
        m_keyUsed = false;
    return shown ? RedrawAll : RedrawNone;
}

void Keyboard::FollowPointer(World const& world)
{
    switch (world.m_mode) {
    case ModeDragBeanA:
        m_picked = PickBeanA;
        break;
    case ModeDragBeanB:
        m_picked = PickBeanB;
        break;
    case ModeDragWalker:
        m_picked = PickWalker;
        break;
    default:
        break;
    }
}

Redraw Keyboard::GoOrStop(World& world)
{
    // The scene shows "Stop" only while playing; in every other mode it shows "Go".
    return Click(world, world.m_mode == ModePlaying ? kStopButton : kGoButton);
}

Redraw Keyboard::Faster(World& world)
{
    return Click(world, kPlusButton);
}

Redraw Keyboard::Slower(World& world)
{
    return Click(world, kMinusButton);
}

bool Keyboard::PickNext()
{
    if (m_picked == PickWalker)
        return false;
    m_picked = static_cast<Pick>(m_picked + 1);
    return true;
}

bool Keyboard::PickPrevious()
{
    if (m_picked == PickBeanA)
        return false;
    m_picked = static_cast<Pick>(m_picked - 1);
    return true;
}

void Keyboard::CycleNext()
{
    m_picked = static_cast<Pick>((m_picked + 1) % kItems);
}

void Keyboard::CyclePrevious()
{
    m_picked = static_cast<Pick>((m_picked + kItems - 1) % kItems);
}

Redraw Keyboard::MoveTo(World& world, std::int32_t position)
{
    // A press starts a drag only while idle; playing, or in a drag the pointer left unfinished,
    // the keys move nothing.
    if (world.m_mode != ModeIdle)
        return RedrawNone;
    // The mode a press on the item sets (a press at the item's place could pick the other bean
    // where the two overlap), then the move and the release of a drag.
    world.m_mode = DragModeOf(m_picked);
    std::int32_t const target = std::clamp(position, 0, kPositions - 1);
    Redraw const moved = world.PointerMove(ClientXOf(target));
    return Larger(moved, world.PointerUp());
}

Redraw Keyboard::MoveBy(World& world, std::int32_t steps)
{
    return MoveTo(world, PickPosition(world, m_picked) + steps);
}

KeyResult Keyboard::Press(World& world, Key key, bool shift, bool repeated)
{
    bool const shown = ShowsMark();
    KeyResult result;
    switch (key) {
    case KeyGoStop:
        // Held down, the key would start and stop the animation over and over.
        if (!repeated)
            result.m_redraw = GoOrStop(world);
        break;
    case KeyFaster:
        result.m_redraw = Faster(world);
        break;
    case KeySlower:
        result.m_redraw = Slower(world);
        break;
    case KeyNextItem:
        // Before the mark shows nothing is picked as far as the user can see: the first Tab
        // picks the first item, as Tab into the scene does, the first Shift+Tab the last.
        if (!shown)
            m_picked = PickBeanA;
        result.m_handled = shown ? PickNext() : true;
        result.m_redraw = result.m_handled ? RedrawAll : RedrawNone;
        break;
    case KeyPreviousItem:
        if (!shown)
            m_picked = PickWalker;
        result.m_handled = shown ? PickPrevious() : true;
        result.m_redraw = result.m_handled ? RedrawAll : RedrawNone;
        break;
    case KeyUp:
        CyclePrevious();
        result.m_redraw = RedrawAll;
        break;
    case KeyDown:
        CycleNext();
        result.m_redraw = RedrawAll;
        break;
    case KeyLeft:
        result.m_redraw = MoveBy(world, shift ? -kLargeStep : -1);
        break;
    case KeyRight:
        result.m_redraw = MoveBy(world, shift ? kLargeStep : 1);
        break;
    case KeyHome:
        result.m_redraw = MoveTo(world, 0);
        break;
    case KeyEnd:
        result.m_redraw = MoveTo(world, kPositions - 1);
        break;
    }
    if (!result.m_handled)
        return result;
    m_keyUsed = true;
    // The first key shows the mark, whatever else it did.
    if (!shown && ShowsMark())
        result.m_redraw = RedrawAll;
    return result;
}

}
