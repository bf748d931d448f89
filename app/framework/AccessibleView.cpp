/*
 * Answers a platform's accessibility questions about a view and the buttons it draws. Child 0 is
 * the view and 1 upwards are the buttons, looked up afresh from the installed content on each
 * call, so a number is good only while the same buttons are shown. Bounds and HitTest convert
 * between the content's client units and device pixels. ButtonsTold remembers the names last
 * reported, so that a platform can announce changes.
 */
#include "app/framework/AccessibleView.h"

#include "app/framework/View.h"
#include "scene/Layout.h"
#include "world/Translate.h"

namespace tarvik {

namespace {

// Not owned: the installer keeps the object alive.
AccessibleContent const* s_content = nullptr;

}

void InstallViewAccessible(AccessibleContent const* content)
{
    s_content = content;
}

AccessibleContent const* InstalledViewAccessible()
{
    return s_content;
}

AccessibleView::AccessibleView(View& view, AccessibleContent const& content)
    : m_view(view)
    , m_content(content)
{
}

// Maps a child number to its button: with three buttons, 1 to 3 give an answer, while 0, negative
// numbers and 4 give none.
std::optional<AccessibleButton> AccessibleView::Button(int child) const
{
    if (child < 1)
        return std::nullopt;
    auto buttons = m_content.Buttons(m_view);
    if (static_cast<std::size_t>(child) > buttons.size())
        return std::nullopt;
    // The list is a local copy, so the button can be moved out of it.
    return std::move(buttons[static_cast<std::size_t>(child) - 1]);
}

int AccessibleView::ChildCount() const
{
    return static_cast<int>(m_content.Buttons(m_view).size());
}

bool AccessibleView::Has(int child) const
{
    return child == kSelf || Button(child);
}

std::optional<std::string> AccessibleView::Name(int child) const
{
    if (child == kSelf)
        return m_content.Name(m_view);
    auto const button = Button(child);
    return button ? std::optional(button->name) : std::nullopt;
}

std::optional<std::string> AccessibleView::Description(int child) const
{
    if (child == kSelf)
        return m_content.Description(m_view);
    auto const button = Button(child);
    return button ? std::optional(button->description) : std::nullopt;
}

std::optional<std::string> AccessibleView::Keys(int child) const
{
    auto const button = Button(child == kSelf ? 1 : child);
    if (button)
        return button->keys;
    // The view exists even without buttons, so it answers with empty text, where an unknown child
    // gets no answer.
    return child == kSelf ? std::optional(std::string()) : std::nullopt;
}

std::optional<std::string> AccessibleView::DefaultAction(int child) const
{
    if (child == kSelf) {
        auto const first = Button(1);
        return first ? first->name : std::string();
    }
    // The word is the same for every button, so the lookup serves only to refuse children that are
    // not there.
    if (!Button(child))
        return std::nullopt;
    // A push button's action, as the system's own buttons name it.
    return Translate(TARVIK_TEXT("ViewAccessible", "按下"));
}

std::optional<AccessibleView::Role> AccessibleView::RoleOf(int child) const
{
    if (child == kSelf)
        return Role::Client;
    return Button(child) ? std::optional(Role::PushButton) : std::nullopt;
}

std::optional<AccessibleView::States> AccessibleView::StatesOf(int child, bool focused, bool shown) const
{
    // The fields are focusable, focused and invisible, hence the negated `shown`; a button below
    // has all three false.
    if (child == kSelf)
        return States { true, focused, !shown };
    return Button(child) ? std::optional(States {}) : std::nullopt;
}

std::optional<PixelRect> AccessibleView::Bounds(int child, PixelRect const& client) const
{
    if (child == kSelf)
        return client;
    auto const button = Button(child);
    if (!button)
        return std::nullopt;
    double const scale = m_view.Client().Scale();
    // Edges are scaled before the client corner is added, so `client` may be given in any pixel
    // origin, such as the screen's.
    return PixelRect { client.left + DeviceOf(button->left, scale), client.top + DeviceOf(button->top, scale),
        client.left + DeviceOf(button->right, scale), client.top + DeviceOf(button->bottom, scale) };
}

std::optional<int> AccessibleView::Navigate(int start, Direction direction) const
{
    int const count = ChildCount();
    // Zero stands for no step: a combination not listed below, such as the first child of a
    // button, keeps it and is refused.
    int target = 0;
    if (start == kSelf && direction == Direction::FirstChild)
        target = 1;
    else if (start == kSelf && direction == Direction::LastChild)
        target = count;
    else if (start != kSelf && direction == Direction::Next)
        target = start + 1;
    else if (start != kSelf && direction == Direction::Previous)
        target = start - 1;
    // With three buttons, Next from 3 gives 4 and is refused, and so is Previous from 4, though
    // its target 3 exists. Without buttons, both FirstChild and LastChild fail here.
    if (start < kSelf || start > count || target < 1 || target > count)
        return std::nullopt;
    return target;
}

std::optional<int> AccessibleView::HitTest(int x, int y, PixelRect const& client) const
{
    if (!client.Contains(x, y))
        return std::nullopt;
    double const scale = m_view.Client().Scale();
    // The reverse of Bounds: the corner is taken off first, then the pixel is turned into units.
    int const unitX = UnitOf(x - client.left, scale);
    int const unitY = UnitOf(y - client.top, scale);
    auto const buttons = m_content.Buttons(m_view);
    int found = kSelf;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        auto const& button = buttons[index];
        // The search does not stop at a hit, so where buttons overlap the later one wins.
        if (button.left <= unitX && unitX < button.right && button.top <= unitY && unitY < button.bottom)
            found = static_cast<int>(index + 1);
    }
    return found;
}

bool AccessibleView::DoDefaultAction(int child) const
{
    auto const button = Button(child == kSelf ? 1 : child);
    if (!button)
        return false;
    // The press goes by name, and `button` is a copy, so it stays valid when the press changes the
    // list of buttons.
    m_content.Press(m_view, button->name);
    return true;
}

std::string AccessibleView::ButtonWords() const
{
    std::string words;
    // The line end after each name keeps lists apart that would otherwise join to the same text,
    // such as "ab", "c" and "a", "bc".
    for (auto const& button : m_content.Buttons(m_view))
        words.append(button.name).push_back('\n');
    return words;
}

// Compares names alone, so a button that merely moves is no change. The new words are stored
// before returning, so a second call in the same state answers false.
bool ButtonsTold::Changed(AccessibleView const& view)
{
    if (!m_words)
        return false;
    std::string words = view.ButtonWords();
    if (words == *m_words)
        return false;
    m_words = std::move(words);
    return true;
}

}
