#include "TestSupport.h"

#include "world/Keyboard.h"

#include <initializer_list>
#include <ostream>
#include <vector>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// What a key may change, seen at once.
struct State {
    int beanA, beanB, walker, speed, mode;

    bool operator==(State const&) const = default;
    friend std::ostream& operator<<(std::ostream& out, State const& s)
    {
        return out << "beans " << s.beanA << "," << s.beanB << " walker " << s.walker << " speed " << s.speed
                   << " mode " << s.mode;
    }
};

State StateOf(World const& world)
{
    return { world.m_beanA, world.m_beanB, world.m_walker, world.m_speed, world.m_mode };
}

void Put(World& world, State const& state)
{
    world.m_beanA = state.beanA;
    world.m_beanB = state.beanB;
    world.m_walker = state.walker;
    world.m_speed = state.speed;
    world.m_mode = state.mode;
}

struct Stroke {
    Key key;
    bool shift { false };
    bool repeated { false };
};

struct KeyCase {
    char const* name;
    State before;
    Pick picked;
    std::vector<Stroke> keys;
    State after;
    Redraw lastRedraw; // of the last key
};

constexpr State kIdle { 100, 500, 300, kStartSpeed, ModeIdle };
constexpr State kPlaying { 100, 500, 300, kStartSpeed, ModePlaying };

State With(State state, int beanA, int beanB, int walker)
{
    state.beanA = beanA;
    state.beanB = beanB;
    state.walker = walker;
    return state;
}

State WithSpeed(State state, int speed)
{
    state.speed = speed;
    return state;
}

State WithMode(State state, int mode)
{
    state.mode = mode;
    return state;
}

class KeyTest : public ::testing::TestWithParam<KeyCase> {
protected:
    std::unique_ptr<World> m_world { MakeWorld() };
};

}

// Each case starts with the focus taken by a click and one item picked, then presses its keys.
TEST_P(KeyTest, ChangesTheWorldAndAsksForTheRepaint)
{
    auto const& c = GetParam();
    FillMidpoint(m_world->Table(), kPositions);
    Put(*m_world, c.before);
    Keyboard keyboard;
    keyboard.TakeFocus(FocusByPointer);
    while (keyboard.Picked() != c.picked)
        keyboard.CycleNext();
    KeyResult result;
    for (auto const& stroke : c.keys)
        result = keyboard.Press(*m_world, stroke.key, stroke.shift, stroke.repeated);
    EXPECT_TRUE(result.m_handled);
    EXPECT_EQ(StateOf(*m_world), c.after);
    // After the first key the mark is up, so that later keys ask for what their click or drag does.
    if (c.keys.size() > 1) {
        EXPECT_EQ(result.m_redraw, c.lastRedraw);
    }
    EXPECT_TRUE(keyboard.ShowsMark());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
    ::testing::Values(
        KeyCase { "SpacePlaysAndStops", kIdle, PickBeanA, { { KeyGoStop }, { KeyGoStop } }, kIdle, RedrawAll },
        KeyCase { "GoFromIdle", kIdle, PickBeanA, { { KeyGoStop }, { KeyDown } }, kPlaying, RedrawAll },
        KeyCase { "HeldSpaceActsOnce", kIdle, PickBeanA,
            { { KeyGoStop }, { KeyGoStop, false, true }, { KeyGoStop, false, true } }, kPlaying, RedrawNone },
        // A drag the pointer left unfinished: a click on "Go" only ends it, as a mouse click does.
        KeyCase { "GoEndsAForgottenDrag", WithMode(kIdle, ModeDragBeanB), PickBeanA, { { KeyDown }, { KeyGoStop } },
            kIdle, RedrawAll },
        KeyCase { "PlusWhilePlaying", kPlaying, PickBeanA, { { KeyFaster }, { KeyFaster } }, WithSpeed(kPlaying, 31),
            RedrawAll },
        KeyCase { "PlusStopsAt255", WithSpeed(kPlaying, 127), PickBeanA, { { KeyFaster }, { KeyFaster } },
            WithSpeed(kPlaying, 255), RedrawAll },
        KeyCase { "MinusToZero", WithSpeed(kPlaying, 3), PickBeanA, { { KeySlower }, { KeySlower }, { KeySlower } },
            WithSpeed(kPlaying, 0), RedrawAll },
        // The buttons are not there while idle: a click where they would be does nothing.
        KeyCase { "SpeedKeysWhileIdle", kIdle, PickBeanA, { { KeyFaster }, { KeySlower } }, kIdle, RedrawAll },
        KeyCase { "RightMovesBeanA", kIdle, PickBeanA, { { KeyRight }, { KeyRight } }, With(kIdle, 102, 500, 300),
            RedrawAll },
        KeyCase { "ShiftMovesTen", kIdle, PickBeanB, { { KeyLeft, true }, { KeyLeft, true } },
            With(kIdle, 100, 480, 300), RedrawAll },
        KeyCase { "WalkerRedrawsItsBand", kIdle, PickWalker, { { KeyRight }, { KeyRight, true } },
            With(kIdle, 100, 500, 311), RedrawWalkerBand },
        KeyCase { "HomeAndEnd", kIdle, PickWalker, { { KeyHome }, { KeyEnd } }, With(kIdle, 100, 500, 899),
            RedrawWalkerBand },
        KeyCase { "HomeBeanA", kIdle, PickBeanA, { { KeyEnd }, { KeyHome } }, With(kIdle, 0, 500, 300), RedrawAll },
        KeyCase { "LeftStopsAtZero", With(kIdle, 3, 500, 300), PickBeanA, { { KeyLeft, true }, { KeyLeft } },
            With(kIdle, 0, 500, 300), RedrawAll },
        KeyCase { "RightStopsAt899", With(kIdle, 100, 895, 300), PickBeanB, { { KeyRight, true }, { KeyRight } },
            With(kIdle, 100, 899, 300), RedrawAll },
        // Where a press would pick bean B, the key still moves the bean that is picked.
        KeyCase { "OverlappingBeans", With(kIdle, 100, 102, 300), PickBeanA, { { KeyRight }, { KeyRight } },
            With(kIdle, 102, 102, 300), RedrawAll },
        KeyCase { "BeansPassEachOther", With(kIdle, 100, 105, 300), PickBeanA, { { KeyRight, true }, { KeyRight } },
            With(kIdle, 111, 105, 300), RedrawAll },
        KeyCase { "NoMovesWhilePlaying", kPlaying, PickBeanA, { { KeyRight }, { KeyHome }, { KeyEnd } }, kPlaying,
            RedrawNone },
        KeyCase { "NoMovesInAForgottenDrag", WithMode(kIdle, ModeDragWalker), PickWalker, { { KeyLeft }, { KeyEnd } },
            WithMode(kIdle, ModeDragWalker), RedrawNone },
        KeyCase { "PickingRepaints", kIdle, PickBeanA, { { KeyNextItem }, { KeyNextItem } }, kIdle, RedrawAll }),
    [](auto const& testCase) { return testCase.param.name; });

// A key move is the drag the pointer would make: the same state and the same repaint, move by move.
TEST(KeyboardTest, MovesAreTheDragsThePointerMakes)
{
    struct Move {
        Pick item;
        Key key;
        bool shift;
    };
    Move const moves[] = { { PickBeanA, KeyRight, false }, { PickBeanA, KeyLeft, true }, { PickBeanB, KeyEnd, false },
        { PickBeanB, KeyHome, false }, { PickWalker, KeyRight, true }, { PickWalker, KeyLeft, false },
        { PickWalker, KeyHome, false }, { PickBeanA, KeyRight, true } };
    auto keyed = MakeWorld();
    auto pointed = MakeWorld();
    for (World* world : { keyed.get(), pointed.get() }) {
        FillMidpoint(world->Table(), kPositions);
        Put(*world, With(kIdle, 100, 700, 400));
    }
    Keyboard keyboard;
    keyboard.TakeFocus(FocusByTab);
    for (auto const& move : moves) {
        while (keyboard.Picked() != move.item)
            keyboard.CycleNext();
        Redraw const byKey = keyboard.Press(*keyed, move.key, move.shift).m_redraw;

        // The pointer: a press on the item, one move to where the key put it, a release.
        int const target = PickPosition(*keyed, move.item);
        int const from = PickPosition(*pointed, move.item);
        bool const bean = move.item != PickWalker;
        pointed->PointerDown(ClientXOf(from), bean ? 79 : 120);
        ASSERT_EQ(pointed->m_mode, bean ? (move.item == PickBeanA ? ModeDragBeanA : ModeDragBeanB) : ModeDragWalker);
        Redraw const byPointer = pointed->PointerMove(ClientXOf(target));
        pointed->PointerUp();

        EXPECT_EQ(StateOf(*keyed), StateOf(*pointed));
        EXPECT_EQ(byKey, byPointer);
    }
    EXPECT_EQ(StateOf(*keyed), With(kIdle, 101, 0, 0));
}

TEST(KeyboardTest, GoPlusMinusStopAreTheButtonClicks)
{
    auto keyed = MakeWorld();
    auto pointed = MakeWorld();
    Put(*keyed, kIdle);
    Put(*pointed, kIdle);
    Keyboard keyboard;
    keyboard.TakeFocus(FocusByTab);
    struct Click {
        Key key;
        int x, y;
    };
    Click const clicks[] = { { KeyGoStop, 368, 25 }, { KeyFaster, 314, 25 }, { KeyFaster, 314, 25 },
        { KeySlower, 422, 25 }, { KeyGoStop, 616, 25 }, { KeyFaster, 314, 25 } };
    for (auto const& click : clicks) {
        Redraw const byKey = keyboard.Press(*keyed, click.key, false).m_redraw;
        Redraw const byPointer = std::max(pointed->PointerDown(click.x, click.y), pointed->PointerUp());
        EXPECT_EQ(StateOf(*keyed), StateOf(*pointed));
        EXPECT_EQ(byKey, byPointer);
    }
    EXPECT_EQ(StateOf(*keyed), WithSpeed(kIdle, 15));
}

TEST(KeyboardTest, TabGoesThroughTheItemsAndLeavesAtEitherEnd)
{
    auto world = MakeWorld();
    Put(*world, kIdle);
    Keyboard keyboard;
    EXPECT_EQ(keyboard.TakeFocus(FocusByTab), RedrawAll);
    std::vector<Pick> seen { keyboard.Picked() };
    KeyResult result;
    while ((result = keyboard.Press(*world, KeyNextItem, false)).m_handled)
        seen.push_back(keyboard.Picked());
    EXPECT_EQ(seen, (std::vector<Pick> { PickBeanA, PickBeanB, PickWalker }));
    EXPECT_EQ(result.m_redraw, RedrawNone);
    EXPECT_EQ(keyboard.LoseFocus(true), RedrawAll);

    EXPECT_EQ(keyboard.TakeFocus(FocusByBacktab), RedrawAll);
    seen = { keyboard.Picked() };
    while (keyboard.Press(*world, KeyPreviousItem, false).m_handled)
        seen.push_back(keyboard.Picked());
    EXPECT_EQ(seen, (std::vector<Pick> { PickWalker, PickBeanB, PickBeanA }));

    // Up and Down go round.
    seen = {};
    for (Key key : { KeyUp, KeyUp, KeyUp, KeyDown, KeyDown }) {
        EXPECT_TRUE(keyboard.Press(*world, key, false).m_handled);
        seen.push_back(keyboard.Picked());
    }
    EXPECT_EQ(seen, (std::vector<Pick> { PickWalker, PickBeanB, PickBeanA, PickBeanB, PickWalker }));
    EXPECT_EQ(StateOf(*world), kIdle);
}

TEST(KeyboardTest, TheMarkShowsOnlyWithFocusAfterAKey)
{
    auto world = MakeWorld();
    Put(*world, kIdle);
    Keyboard keyboard;
    EXPECT_FALSE(keyboard.ShowsMark());
    EXPECT_EQ(keyboard.TakeFocus(FocusByPointer), RedrawNone);
    EXPECT_FALSE(keyboard.ShowsMark());
    // A key that moves nothing still shows the mark, and so repaints.
    world->m_mode = ModePlaying;
    EXPECT_EQ(keyboard.Press(*world, KeyLeft, false).m_redraw, RedrawAll);
    EXPECT_TRUE(keyboard.ShowsMark());
    // The window went inactive and came back: the mark goes and comes back with it.
    EXPECT_EQ(keyboard.LoseFocus(false), RedrawAll);
    EXPECT_FALSE(keyboard.ShowsMark());
    EXPECT_EQ(keyboard.TakeFocus(FocusReturned), RedrawAll);
    EXPECT_TRUE(keyboard.ShowsMark());
    // Focus given away and taken back by the pointer: no mark until the next key.
    EXPECT_EQ(keyboard.LoseFocus(true), RedrawAll);
    EXPECT_EQ(keyboard.TakeFocus(FocusReturned), RedrawNone);
    EXPECT_FALSE(keyboard.ShowsMark());
    EXPECT_EQ(keyboard.LoseFocus(true), RedrawNone);
    keyboard.TakeFocus(FocusByPointer);
    EXPECT_FALSE(keyboard.ShowsMark());
    // Tab past the walker leaves: no key use there.
    Keyboard other;
    other.TakeFocus(FocusByTab);
    other.CyclePrevious();
    EXPECT_FALSE(other.Press(*world, KeyNextItem, false).m_handled);
    EXPECT_TRUE(other.ShowsMark());
}

// The scene has the focus from the start, with no mark: the first Tab picks bean A (not the item
// after it), the first Shift+Tab the walker, whatever a drag picked before; the next ones move on.
TEST(KeyboardTest, TheFirstTabWithoutAMarkPicksTheFirstItem)
{
    struct Case {
        char const* name;
        Pick before;
        Key key;
        Pick first;
        bool secondHandled;
        Pick second;
    };
    for (Case const& c : { Case { "TabFromAFreshStart", PickBeanA, KeyNextItem, PickBeanA, true, PickBeanB },
             Case { "TabAfterADragOfTheWalker", PickWalker, KeyNextItem, PickBeanA, true, PickBeanB },
             Case { "ShiftTabFromAFreshStart", PickBeanA, KeyPreviousItem, PickWalker, true, PickBeanB },
             Case { "ShiftTabAfterADragOfBeanA", PickBeanA, KeyPreviousItem, PickWalker, true, PickBeanB } }) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        Put(*world, kIdle);
        Keyboard keyboard;
        keyboard.TakeFocus(FocusByPointer);
        while (keyboard.Picked() != c.before)
            keyboard.CycleNext();
        KeyResult const first = keyboard.Press(*world, c.key, false);
        EXPECT_TRUE(first.m_handled);
        EXPECT_EQ(first.m_redraw, RedrawAll);
        EXPECT_EQ(keyboard.Picked(), c.first);
        EXPECT_TRUE(keyboard.ShowsMark());
        KeyResult const second = keyboard.Press(*world, c.key, false);
        EXPECT_EQ(second.m_handled, c.secondHandled);
        EXPECT_EQ(keyboard.Picked(), c.second);
        EXPECT_EQ(StateOf(*world), kIdle);
    }
}

TEST(KeyboardTest, APressThatStartsADragPicksItsItem)
{
    auto world = MakeWorld();
    Put(*world, kIdle);
    Keyboard keyboard;
    keyboard.TakeFocus(FocusByTab);
    world->PointerDown(ClientXOf(500), 79);
    keyboard.FollowPointer(*world);
    EXPECT_EQ(keyboard.Picked(), PickBeanB);
    world->PointerUp();
    world->PointerDown(ClientXOf(300), 120);
    keyboard.FollowPointer(*world);
    EXPECT_EQ(keyboard.Picked(), PickWalker);
    world->PointerUp();
    // A press on nothing leaves the pick.
    world->PointerDown(900, 10);
    keyboard.FollowPointer(*world);
    EXPECT_EQ(keyboard.Picked(), PickWalker);
}
