// What screen readers are told of a view, whatever the platform asks in: its children are the
// buttons shown now, where they are on the screen at the view's scale, what pressing one does.

#include "FakeViews.h"

#include "app/framework/AccessibleView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using testing::TestView;
using Direction = AccessibleView::Direction;

// Go alone while idle; Stop, "+" and "-" while playing. Presses are recorded.
class TestContent final : public AccessibleContent {
public:
    std::string Name(View&) const override { return "画面"; }
    std::string Description(View&) const override { return "空闲"; }
    // The order matters: a button's place in this list, counted from 1, is its child number, so
    // while playing "Stop" is 1, "+" is 2 and "-" is 3. The four numbers are left, top, right and
    // bottom in the view's units.
    std::vector<AccessibleButton> Buttons(View&) const override
    {
        if (!playing)
            return { { "Go", "播放", "Space", 10, 0, 30, 20 } };
        return { { "Stop", "停止", "Space", 10, 0, 30, 20 }, { "+", "加快", "+", 40, 0, 50, 20 },
            { "-", "减慢", "-", 50, 0, 60, 20 } };
    }
    void Press(View&, std::string const& button) const override { pressed.push_back(button); }

    // Tests switch this between calls to change the buttons under a model's child numbers.
    bool playing { true };
    // Mutable because Press is const. It keeps the order of the presses and any repeats.
    mutable std::vector<std::string> pressed;
};

// The client area's corner on the screen, and its size at scale 2.
constexpr PixelRect kClient { 100, 50, 1100, 250 };

class AccessibleViewTest : public ::testing::Test {
protected:
    AccessibleViewTest()
    {
        m_view.Fake().screen = { 2, 96 };
        // At scale 2 these units make 1000 x 200 pixels, the size of kClient: 1100 - 100 by 250 -
        // 50.
        m_view.Fake().units = { 500, 100 };
        // Comes after the screen and the size are set, so the view is created with both already in
        // place.
        m_view.Fake().DeliverCreate();
    }

    // A new model on each call, over the same view and content, so a test that changes the buttons
    // between calls does not depend on what a model keeps.
    AccessibleView Model() { return AccessibleView(m_view, m_content); }

    TestView m_view;
    TestContent m_content;
};

TEST_F(AccessibleViewTest, TheViewAndEachButtonShownAnswerAndNoOtherChild)
{
    AccessibleView const model = Model();
    EXPECT_EQ(model.ChildCount(), 3);
    struct Case {
        int child;
        // Nothing here means that the child does not exist. That differs from an empty string,
        // which the view itself gives when it has no buttons.
        std::optional<std::string> name;
        std::optional<std::string> keys;
        std::optional<AccessibleView::Role> role;
        std::optional<PixelRect> bounds;
    };
    using Role = AccessibleView::Role;
    Case const cases[] {
        // The view's keys are its first button's.
        { AccessibleView::kSelf, "画面", "Space", Role::Client, kClient },
        // Units to the screen's pixels at scale 2, from the client area's corner.
        { 1, "Stop", "Space", Role::PushButton, PixelRect { 120, 50, 160, 90 } },
        { 3, "-", "-", Role::PushButton, PixelRect { 200, 50, 220, 90 } },
        { 4, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
        { -1, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.child);
        // A child exists exactly when it has a name, so 4 and -1 must be refused here and get
        // nothing from the queries below.
        EXPECT_EQ(model.Has(test.child), test.name.has_value());
        EXPECT_EQ(model.Name(test.child), test.name);
        EXPECT_EQ(model.Keys(test.child), test.keys);
        EXPECT_EQ(model.RoleOf(test.child), test.role);
        // "Stop" spans units 10 to 30 across and 0 to 20 down. At scale 2 from the corner (100,
        // 50) that is 100 + 20 = 120 to 100 + 60 = 160, and 50 to 50 + 40 = 90.
        EXPECT_EQ(model.Bounds(test.child, kClient), test.bounds);
    }
    // Only the view takes the focus.
    EXPECT_EQ(model.StatesOf(AccessibleView::kSelf, true, false), (AccessibleView::States { true, true, true }));
    // Both flags are true and the button still gets no state.
    EXPECT_EQ(model.StatesOf(2, true, true), AccessibleView::States {});
    EXPECT_EQ(model.Description(2), "加快");
    // The view stands in for its first button, here "Stop", just as it does for the keys.
    EXPECT_EQ(model.DefaultAction(AccessibleView::kSelf), "Stop");
}

TEST_F(AccessibleViewTest, WithoutButtonsTheViewHasNoDefaultAction)
{
    struct NoButtons final : AccessibleContent {
        std::string Name(View&) const override { return "画面"; }
        std::string Description(View&) const override { return {}; }
        std::vector<AccessibleButton> Buttons(View&) const override { return {}; }
        // Fails the test if the model presses anything although no button is shown.
        void Press(View&, std::string const&) const override { ADD_FAILURE() << "pressed"; }
    } const none;
    AccessibleView const model(m_view, none);
    EXPECT_EQ(model.ChildCount(), 0);
    // Empty and not absent: the view still exists as a child number, it just has no button to take
    // keys from.
    EXPECT_EQ(model.Keys(AccessibleView::kSelf), "");
    EXPECT_EQ(model.DefaultAction(AccessibleView::kSelf), "");
    EXPECT_FALSE(model.DoDefaultAction(AccessibleView::kSelf));
    EXPECT_EQ(model.Navigate(AccessibleView::kSelf, Direction::FirstChild), std::nullopt);
}

TEST_F(AccessibleViewTest, NavigationStaysAmongTheButtonsShown)
{
    struct Case {
        int start;
        Direction direction;
        std::optional<int> target;
    };
    // Movement stops at both ends and does not wrap: nothing follows 3 and nothing comes before 1.
    // The buttons have no children, and the view has no neighbour here.
    Case const cases[] {
        { AccessibleView::kSelf, Direction::FirstChild, 1 },
        { AccessibleView::kSelf, Direction::LastChild, 3 },
        { AccessibleView::kSelf, Direction::Next, std::nullopt },
        { 1, Direction::Next, 2 },
        { 3, Direction::Next, std::nullopt },
        { 2, Direction::Previous, 1 },
        { 1, Direction::Previous, std::nullopt },
        { 2, Direction::FirstChild, std::nullopt },
        // A child not shown has no neighbours.
        { 4, Direction::Previous, std::nullopt },
    };
    AccessibleView const model = Model();
    for (auto const& test : cases) {
        SCOPED_TRACE(test.start);
        EXPECT_EQ(model.Navigate(test.start, test.direction), test.target);
    }
}

TEST_F(AccessibleViewTest, AHitIsTheButtonUnderThePixelElseTheView)
{
    struct Case {
        char const* name;
        int x;
        int y;
        // There are two kinds of miss: kSelf for a pixel of the client area with no button under
        // it, and nothing for a pixel outside the client area.
        std::optional<int> child;
    };
    // Right and bottom edges are not part of a rectangle. "Stop" covers columns 120 to 159 and
    // rows 50 to 89, so (159, 89) hits it while column 160 and row 90 do not. In the same way
    // column 200, where "+" ends, belongs to "-" alone.
    Case const cases[] {
        { "on Stop", 125, 60, 1 },
        { "Stop's last pixel", 159, 89, 1 },
        { "just right of Stop", 160, 60, AccessibleView::kSelf },
        { "below the buttons", 125, 90, AccessibleView::kSelf },
        // "+" ends where "-" starts.
        { "the first pixel of -", 200, 50, 3 },
        { "outside the client area", 99, 60, std::nullopt },
        { "past its far corner", 1100, 60, std::nullopt },
    };
    AccessibleView const model = Model();
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(model.HitTest(test.x, test.y, kClient), test.child);
    }
}

TEST_F(AccessibleViewTest, PressingPressesTheButtonShownThere)
{
    // Asked of the view itself, the action presses the first button, "Stop".
    EXPECT_TRUE(Model().DoDefaultAction(AccessibleView::kSelf));
    EXPECT_TRUE(Model().DoDefaultAction(2));
    EXPECT_FALSE(Model().DoDefaultAction(4));
    m_content.playing = false;
    EXPECT_TRUE(Model().DoDefaultAction(1));
    // Stop's place holds Go now.
    EXPECT_FALSE(Model().DoDefaultAction(2));
    // Five calls leave three entries: the two that returned false, for children 4 and 2, pressed
    // nothing.
    EXPECT_EQ(m_content.pressed, (std::vector<std::string> { "Stop", "+", "Go" }));
    EXPECT_EQ(Model().ButtonWords(), "Go\n");
}


// Screen readers hear that the buttons changed (Go became Stop, "+" and "-" came) only once one
// has asked for the view, and only when they did change since they were last told.
TEST_F(AccessibleViewTest, ScreenReadersHearOfEachChangeOfTheButtonsOnce)
{
    struct Step {
        char const* name;
        // Whether a screen reader asks in this step. That happens before the check for a change,
        // so the buttons it was just told do not count as changed.
        bool asked;
        bool playing;
        bool changed;
    };
    // The steps share one ButtonsTold and each starts from what the one before left, so their
    // order is part of the test.
    Step const steps[] {
        { "a change before any screen reader asked", false, false, false },
        { "asked while idle", true, false, false },
        { "the same buttons again", false, false, false },
        { "playing: Stop, + and -", false, true, true },
        { "told once only", false, true, false },
        { "asked again while playing", true, true, false },
        { "idle again", false, false, true },
    };
    ButtonsTold told;
    for (auto const& step : steps) {
        SCOPED_TRACE(step.name);
        m_content.playing = step.playing;
        if (step.asked)
            told.Tell(Model());
        // Asking also updates what was last told: the step that turns to playing gives true, and
        // the next, with the same buttons, gives false.
        EXPECT_EQ(told.Changed(Model()), step.changed);
    }
}

}
}
