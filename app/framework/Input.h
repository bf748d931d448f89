#pragma once

// What a view hears from the mouse and the keyboard, the same on every platform: each platform's
// view translates its own events into these before its handlers see them.

#include "scene/Point.h"

#include <cstddef>

namespace tarvik {

// The keys a view may act on; every other key is Other.
enum class KeyCode { Other, Space, Return, Plus, Equal, Minus, Up, Down, Left, Right, Home, End };

// A platform's key (Qt's Qt::Key, Windows' virtual key) for one the view tells apart.
struct KeyName {
    long long platformKey;
    KeyCode code;
};

// The code of `platformKey` in a platform's `keys`; Other for a key not among them.
template <std::size_t N>
constexpr KeyCode KeyCodeIn(KeyName const (&keys)[N], long long platformKey)
{
    for (auto const& key : keys) {
        if (key.platformKey == platformKey)
            return key.code;
    }
    return KeyCode::Other;
}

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
