#pragma once

#include "World.h"

namespace tarvik {

// What the keyboard picks and moves: an item on the line, in the order Tab goes through them.
enum Pick {
    PickBeanA,
    PickBeanB,
    PickWalker,
};

// The keys of keyboard play, whatever the platform calls them.
enum Key {
    KeyGoStop,       // Space, Enter
    KeyFaster,       // "+", "=", keypad +
    KeySlower,       // "-", keypad -
    KeyNextItem,     // Tab
    KeyPreviousItem, // Shift+Tab
    KeyUp,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyHome,
    KeyEnd,
};

// How the scene came to have the keyboard focus.
enum FocusEntry {
    FocusByTab,     // Tab from the control before: bean A is picked
    FocusByBacktab, // Shift+Tab from the control after: the walker is picked
    FocusByPointer, // a click: no mark until a key is used
    FocusReturned,  // the window became active again, a menu or box closed: as it was
};

// Shift with Left or Right.
inline constexpr int kLargeStep = 10;

struct KeyResult {
    // False when the key leaves the scene: Tab after the walker, Shift+Tab before bean A (once
    // the mark shows; before, the first Tab picks bean A and the first Shift+Tab the walker).
    bool m_handled { true };
    Redraw m_redraw { RedrawNone };
};

std::int32_t PickPosition(World const& world, Pick item);

// Keyboard play: the picked item and one operation per key. Every operation is a click or a drag
// made of the world's own pointer operations (or the same change of mode that a press makes), so
// it changes the world and asks for the repaint exactly as the mouse would. The focus mark shows
// only while the scene has the focus and after a key was used, so that without the keyboard the
// scene stays as it is drawn.
class Keyboard {
public:
    Pick Picked() const { return m_picked; }
    bool ShowsMark() const { return m_focused && m_keyUsed; }

    Redraw TakeFocus(FocusEntry entry);
    // `forGood` when focus went to another control or the pointer took it; a window that only
    // became inactive keeps its mark for its return.
    Redraw LoseFocus(bool forGood);

    // A press that started a drag picks what it drags, so that the arrows go on from there.
    void FollowPointer(World const& world);

    // The platform's key, mapped; `shift` for Shift+arrow, `repeated` for the key held down.
    KeyResult Press(World& world, Key key, bool shift, bool repeated = false);

    // Space and Enter: a click on "Go" while it shows, else on "Stop".
    Redraw GoOrStop(World& world);
    // "+" and "-": a click on those buttons.
    Redraw Faster(World& world);
    Redraw Slower(World& world);
    // Tab and Shift+Tab: false past either end, where the focus leaves the scene.
    bool PickNext();
    bool PickPrevious();
    // Down and Up: round and round.
    void CycleNext();
    void CyclePrevious();
    // The picked item dragged to a position (clamped to the line); only while idle, as drags.
    Redraw MoveTo(World& world, std::int32_t position);
    Redraw MoveBy(World& world, std::int32_t steps);

private:
    Pick m_picked { PickBeanA };
    bool m_focused { false };
    bool m_keyUsed { false };
};

}
