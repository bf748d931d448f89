#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

class View;
class ViewHwnd;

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

// Gives every view an MSAA object (IAccessible) over `content`, which lives as long as the
// program; before, views answer screen readers as plain windows.
void InstallViewAccessible(AccessibleContent const* content);

// A view's answer to WM_GETOBJECT: its client object when the client is asked for and content is
// installed; 0 to leave the question to the default window procedure.
std::intptr_t AnswerGetObject(ViewHwnd& peer, std::uintptr_t wParam, std::intptr_t lParam);

// Tells screen readers, once the view's state was told anew, whether its buttons changed (Go
// became Stop, "+" and "-" came or went).
void NotifyButtonsChanged(ViewHwnd& peer);

}
