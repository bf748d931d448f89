#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class View;

// A button that a view draws itself, as a screen reader is to see it: its word, what it does, its
// key, and where it is, in the view's client units (right and bottom exclusive).
struct AccessibleButton {
    std::string name;
    std::string description;
    std::string keys;
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };
};

// What screen readers are told of a view, and what they may do in it. Texts UTF-8.
class AccessibleContent {
public:
    virtual ~AccessibleContent() = default;

    virtual std::string Name(View& view) const = 0;
    // The view's state in words.
    virtual std::string Description(View& view) const = 0;
    // The buttons the view shows now; pressing the first is the view's own default action.
    virtual std::vector<AccessibleButton> Buttons(View& view) const = 0;
    virtual void Press(View& view, std::string const& button) const = 0;
};

// The content every view is described by, which lives as long as the program; null (the default)
// leaves views to answer screen readers as plain windows.
void InstallViewAccessible(AccessibleContent const* content);
AccessibleContent const* InstalledViewAccessible();

// A rectangle in device pixels from the client area's corner, right and bottom exclusive.
struct PixelRect {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };

    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(PixelRect const&) const = default;
};

// A view as screen readers see it, whatever the platform asks in: the view itself (child
// `kSelf`) with the buttons it shows now as its children 1, 2, ... Each question about a child
// that is not there has no answer (nothing, or false), which the platform tells as its own error.
class AccessibleView {
public:
    static constexpr int kSelf = 0;

    enum class Role { Client, PushButton };
    enum class Direction { FirstChild, LastChild, Next, Previous };
    struct States {
        bool focusable { false };
        bool focused { false };
        bool invisible { false };
        bool operator==(States const&) const = default;
    };

    AccessibleView(View& view, AccessibleContent const& content);

    int ChildCount() const;
    bool Has(int child) const;

    std::optional<std::string> Name(int child) const;
    std::optional<std::string> Description(int child) const;
    // Neither the view nor a button has a value or help of its own.
    std::optional<std::string> Value(int child) const { return Has(child) ? std::optional(std::string()) : std::nullopt; }
    std::optional<std::string> Help(int child) const { return Value(child); }
    // The view's own are its first button's: Space for Go.
    std::optional<std::string> Keys(int child) const;
    // The view's is its first button's name; a button's is the word for pressing.
    std::optional<std::string> DefaultAction(int child) const;
    std::optional<Role> RoleOf(int child) const;
    // Only the view takes the focus; `focused` and `shown` are its window's.
    std::optional<States> StatesOf(int child, bool focused, bool shown) const;
    // Where the child is, in the device pixels of a client area `client` (the view's whole).
    std::optional<PixelRect> Bounds(int child, PixelRect const& client) const;
    // The child a step away from `start`; nothing where there is none that way.
    std::optional<int> Navigate(int start, Direction direction) const;
    // The child under a client pixel: a button, else the view; nothing outside the client area.
    std::optional<int> HitTest(int x, int y, PixelRect const& client) const;
    // Presses the child's button (the view's first one for the view); false when there is none.
    bool DoDefaultAction(int child) const;

    // The buttons' names, a line each: what a screen reader is told changed when it changes.
    std::string ButtonWords() const;

private:
    std::optional<AccessibleButton> Button(int child) const;

    View& m_view;
    AccessibleContent const& m_content;
};

// What screen readers were last told of a view's buttons, so that they hear of a change only.
class ButtonsTold {
public:
    // A screen reader asked for the view: from now on it hears of changes.
    void Tell(AccessibleView const& view) { m_words = view.ButtonWords(); }
    // Whether the buttons changed since they were told (never before a screen reader asked); the
    // change counts as told.
    bool Changed(AccessibleView const& view);

private:
    std::optional<std::string> m_words;
};

}
