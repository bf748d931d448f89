#pragma once

// What a view hears from the mouse and the keyboard, the same on every platform: each platform's
// view translates its own events into these before its handlers see them.

#include "scene/Point.h"

namespace tarvik {

// The keys a view may act on; every other key is Other.
enum class KeyCode { Other, Space, Return, Plus, Equal, Minus, Up, Down, Left, Right, Home, End };

struct KeyPress {
    KeyCode code { KeyCode::Other };
    bool shift { false };
    // Ctrl, Alt or the system key: the key belongs to the menus and accelerators.
    bool command { false };
    bool autoRepeat { false };
};

// How the keyboard focus came to the view.
enum class FocusCause { Tab, Backtab, Pointer, Returned };

}
