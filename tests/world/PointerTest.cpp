/*
 * Drives a World through presses, moves and releases in client coordinates and checks the mode,
 * speed, positions and requested repaint. The mode carries the state from call to call:
 * PointerDown turns a hit on a bean or the walker into a drag mode, PointerMove moves the item
 * that mode names, and PointerUp returns a drag to idle. The buttons depend on the mode too, with
 * "Go" working only while idle and "+" and "Stop" only outside it. A position p lies at client x =
 * p + 42, from which the expected numbers follow.
 */
#include "TestSupport.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Each test gets its own world, idle at the start speed of 7, with the items well apart: the beans
// show at x = 142 and 542, the walker at 342. Tests that need another mode set m_mode directly.
class PointerTest : public ::testing::Test {
protected:
    PointerTest()
    {
        m_world->m_beanA = 100;
        m_world->m_beanB = 500;
        m_world->m_walker = 300;
        m_world->m_speed = kStartSpeed;
        m_world->m_mode = ModeIdle;
    }

    std::unique_ptr<World> m_world { MakeWorld() };
};

struct PressCase {
    char const* name;
    Mode mode;
    int speed;
    int x, y;
    Mode expectedMode;
    int expectedSpeed;
};

class PressTest : public PointerTest, public ::testing::WithParamInterface<PressCase> { };

}

// The cases pin the hit boxes to the pixel. For bean A, centred on x = 142, columns 139 and 146
// already miss on row 79. The walker, centred on 342, is hit from 315 to 369, less than 28 to
// either side, on rows below 84 and still at row 5000. The buttons end before row 50 and their
// side bounds are exclusive: "+" takes 301 to 327.
TEST_P(PressTest, ChangesModeAndSpeedAndAlwaysRepaintsEverything)
{
    auto const& c = GetParam();
    m_world->m_mode = c.mode;
    m_world->m_speed = c.speed;
    // The whole view is asked for even when the press hits nothing, as in IdleElsewhere.
    EXPECT_EQ(m_world->PointerDown(c.x, c.y), RedrawAll);
    EXPECT_EQ(m_world->m_mode, c.expectedMode);
    EXPECT_EQ(m_world->m_speed, c.expectedSpeed);
    // A press only chooses what to drag; the positions change with the moves that follow.
    EXPECT_EQ(m_world->m_beanA, 100);
    EXPECT_EQ(m_world->m_beanB, 500);
    EXPECT_EQ(m_world->m_walker, 300);
}

// Beans at 100 and 500, walker at 300.
INSTANTIATE_TEST_SUITE_P(Presses, PressTest,
    ::testing::Values(
        PressCase { "PlusBoundsAreExclusive", ModePlaying, 7, 300, 10, ModePlaying, 7 },
        PressCase { "PlusRightBound", ModePlaying, 7, 328, 10, ModePlaying, 7 },
        PressCase { "PlusJustInside", ModePlaying, 7, 301, 10, ModePlaying, 15 },
        PressCase { "PlusJustInsideRight", ModePlaying, 7, 327, 10, ModePlaying, 15 },
        PressCase { "PlusAtRow50DoesNothing", ModePlaying, 7, 310, 50, ModePlaying, 7 },
        PressCase { "PlusAtRow49", ModePlaying, 7, 310, 49, ModePlaying, 15 },
        PressCase { "PlusFrom127", ModePlaying, 127, 310, 0, ModePlaying, 255 },
        PressCase { "PlusAt255", ModePlaying, 255, 310, 0, ModePlaying, 255 },
        PressCase { "PlusFromZero", ModePlaying, 0, 310, 0, ModePlaying, 1 },
        PressCase { "MinusFrom255", ModePlaying, 255, 420, 0, ModePlaying, 127 },
        PressCase { "MinusFromOne", ModePlaying, 1, 420, 0, ModePlaying, 0 },
        PressCase { "MinusAtZero", ModePlaying, 0, 420, 0, ModePlaying, 0 },
        PressCase { "StopEndsPlaying", ModePlaying, 7, 600, 20, ModeIdle, 7 },
        PressCase { "StopAtRow50DoesNothing", ModePlaying, 7, 600, 50, ModePlaying, 7 },
        PressCase { "PlayingGoAreaDoesNothing", ModePlaying, 7, 350, 10, ModePlaying, 7 },
        PressCase { "PlayingBeanStartsNoDrag", ModePlaying, 7, 142, 79, ModePlaying, 7 },
        PressCase { "PlayingWalkerStartsNoDrag", ModePlaying, 7, 342, 120, ModePlaying, 7 },
        PressCase { "GoStartsPlaying", ModeIdle, 7, 341, 0, ModePlaying, 7 },
        PressCase { "GoBoundIsExclusive", ModeIdle, 7, 340, 0, ModeIdle, 7 },
        PressCase { "GoAtRow50DoesNothing", ModeIdle, 7, 350, 50, ModeIdle, 7 },
        PressCase { "IdlePlusDoesNothing", ModeIdle, 7, 310, 10, ModeIdle, 7 },
        PressCase { "IdleMinusDoesNothing", ModeIdle, 7, 420, 10, ModeIdle, 7 },
        PressCase { "IdleStopDoesNothing", ModeIdle, 7, 600, 10, ModeIdle, 7 },
        PressCase { "IdleElsewhere", ModeIdle, 7, 800, 60, ModeIdle, 7 },
        PressCase { "BeanA", ModeIdle, 7, 142, 79, ModeDragBeanA, 7 },
        PressCase { "BeanB", ModeIdle, 7, 543, 80, ModeDragBeanB, 7 },
        PressCase { "BeanBoxCornerMisses", ModeIdle, 7, 140, 77, ModeIdle, 7 },
        PressCase { "BeanBoxEdgeHits", ModeIdle, 7, 140, 78, ModeDragBeanA, 7 },
        PressCase { "LeftOfTheBeanBox", ModeIdle, 7, 139, 79, ModeIdle, 7 },
        PressCase { "RightOfTheBeanBox", ModeIdle, 7, 146, 79, ModeIdle, 7 },
        PressCase { "Walker", ModeIdle, 7, 342, 85, ModeDragWalker, 7 },
        PressCase { "WalkerBoxTopIsExclusive", ModeIdle, 7, 342, 84, ModeIdle, 7 },
        PressCase { "WalkerBoxLeftBound", ModeIdle, 7, 314, 150, ModeIdle, 7 },
        PressCase { "WalkerBoxLeftInside", ModeIdle, 7, 315, 150, ModeDragWalker, 7 },
        PressCase { "WalkerBoxRightBound", ModeIdle, 7, 370, 150, ModeIdle, 7 },
        PressCase { "WalkerBoxFarBelow", ModeIdle, 7, 369, 5000, ModeDragWalker, 7 },
        PressCase { "ForgottenDragPlusChangesSpeed", ModeDragBeanA, 7, 310, 0, ModeDragBeanA, 15 },
        PressCase { "ForgottenDragGoDoesNotPlay", ModeDragWalker, 7, 350, 0, ModeDragWalker, 7 },
        PressCase { "ForgottenDragStopEndsIt", ModeDragBeanB, 7, 600, 0, ModeIdle, 7 }),
    [](auto const& testCase) { return testCase.param.name; });

// The press lands on bean B's centre, 103 + 42 = 145, only 3 from bean A's. Where both could be
// meant, bean B takes the drag.
TEST_F(PointerTest, OverlappingBeansDragBeanB)
{
    m_world->m_beanB = 103;
    m_world->PointerDown(145, 79);
    EXPECT_EQ(m_world->m_mode, ModeDragBeanB);
}

// These are the ends of the signed 16-bit range. A distance that wrapped there could look small
// and pass as a hit on a bean.
TEST_F(PointerTest, ExtremeCoordinatesDoNotOverflowTheBeanTest)
{
    for (int const x : { -32768, 32767 })
        for (int const y : { -32768, 32767 }) {
            m_world->m_mode = ModeIdle;
            m_world->PointerDown(x, y);
            EXPECT_NE(m_world->m_mode, ModeDragBeanA);
            EXPECT_NE(m_world->m_mode, ModeDragBeanB);
        }
}

// "+" doubles the speed and adds one, up to 255; "-" halves it and drops the remainder. From 7
// that gives 2 * 7 + 1 = 15 and 7 / 2 = 3, and the last press of each list shows the limit
// holding.
TEST_F(PointerTest, SpeedPressesFromTheStartValue)
{
    m_world->m_mode = ModePlaying;
    std::vector<int> plus;
    for (int i = 0; i < 6; ++i) {
        m_world->PointerDown(310, 0);
        plus.push_back(m_world->m_speed);
    }
    EXPECT_EQ(plus, (std::vector<int> { 15, 31, 63, 127, 255, 255 }));
    m_world->m_speed = kStartSpeed;
    std::vector<int> minus;
    for (int i = 0; i < 4; ++i) {
        m_world->PointerDown(420, 0);
        minus.push_back(m_world->m_speed);
    }
    EXPECT_EQ(minus, (std::vector<int> { 3, 1, 0, 0 }));
}

struct DragCase {
    int x;
    int position;
};

// The position is x - 42, held to 0 through 899: 43 gives 1, 941 gives 899, and 2000, which would
// be 1958, gives 899 too. The mode is set without a press, so the result cannot depend on where
// the item was grabbed.
TEST_F(PointerTest, DragsClampThePointerToTheLine)
{
    DragCase const cases[] = { { -500, 0 }, { 0, 0 }, { 41, 0 }, { 42, 0 }, { 43, 1 }, { 941, 899 }, { 2000, 899 } };
    for (auto const& c : cases) {
        m_world->m_mode = ModeDragBeanA;
        EXPECT_EQ(m_world->PointerMove(c.x), RedrawAll);
        EXPECT_EQ(m_world->m_beanA, c.position) << c.x;
        m_world->m_mode = ModeDragBeanB;
        EXPECT_EQ(m_world->PointerMove(c.x), RedrawAll);
        EXPECT_EQ(m_world->m_beanB, c.position) << c.x;
        m_world->m_mode = ModeDragWalker;
        // Moving the walker asks for its band alone, while moving a bean asks for the whole view.
        EXPECT_EQ(m_world->PointerMove(c.x), RedrawWalkerBand);
        EXPECT_EQ(m_world->m_walker, c.position) << c.x;
    }
}

TEST_F(PointerTest, MovesOutsideADragChangeNothing)
{
    for (int const mode : { ModeIdle, ModePlaying }) {
        m_world->m_mode = mode;
        EXPECT_EQ(m_world->PointerMove(700), RedrawNone);
        EXPECT_EQ(m_world->m_beanA, 100);
        EXPECT_EQ(m_world->m_beanB, 500);
        EXPECT_EQ(m_world->m_walker, 300);
    }
}

// Bean A is dragged past bean B, to 800 - 42 = 758, and the two are neither swapped nor stopped at
// each other. Code that reads them must not assume that m_beanA is the smaller.
TEST_F(PointerTest, ADragNeverOrdersTheBeans)
{
    m_world->PointerDown(142, 79);
    m_world->PointerMove(800);
    m_world->PointerUp();
    EXPECT_EQ(m_world->m_beanA, 758);
    EXPECT_EQ(m_world->m_beanB, 500);
    EXPECT_EQ(m_world->m_mode, ModeIdle);
}

TEST_F(PointerTest, ReleaseEndsOnlyDrags)
{
    for (int const mode : { ModeIdle, ModePlaying, ModeDragBeanA, ModeDragBeanB, ModeDragWalker }) {
        m_world->m_mode = mode;
        EXPECT_EQ(m_world->PointerUp(), RedrawNone);
        // Relies on the order of the Mode values: the three drag modes compare greater than
        // ModePlaying and idle does not. A mode that is no drag, placed after ModePlaying, would
        // break this expectation.
        EXPECT_EQ(m_world->m_mode, mode > ModePlaying ? ModeIdle : mode);
    }
}

TEST_F(PointerTest, AReleaseOutsideTheViewLeavesTheDragGoing)
{
    m_world->PointerDown(342, 120); // walker
    m_world->PointerMove(500);
    // The release happened outside: no PointerUp. Moves with the button up still drag.
    EXPECT_EQ(m_world->PointerMove(600), RedrawWalkerBand);
    // 600 - 42 = 558: PointerMove is told only x, not whether the button is down, so the mode
    // alone keeps the walker following.
    EXPECT_EQ(m_world->m_walker, 558);
    // The first press on "Go" only ends the drag at its release; the second starts playing.
    m_world->PointerDown(350, 10);
    // "Go" needs the idle mode, so this press changes nothing; the PointerUp after it ends the
    // drag.
    EXPECT_EQ(m_world->m_mode, ModeDragWalker);
    m_world->PointerUp();
    EXPECT_EQ(m_world->m_mode, ModeIdle);
    m_world->PointerDown(350, 10);
    EXPECT_EQ(m_world->m_mode, ModePlaying);
}

// The second press of a double click: a press on "+" and "-" while they show, nothing anywhere
// else, so that a double click on a bean or the walker starts one drag and "Go" is not pressed
// by the second half of a double click on "Stop".
TEST_F(PointerTest, TheSecondPressOfADoubleClickCountsOnlyOnPlusAndMinus)
{
    // The repaint is a column here, unlike in PressCase, because a second press that does nothing
    // asks for none.
    struct Case {
        char const* name;
        Mode mode;
        int x, y;
        Redraw redraw;
        Mode expectedMode;
        int expectedSpeed;
    };
    for (Case const& c : {
             Case { "PlusWhilePlaying", ModePlaying, 314, 25, RedrawAll, ModePlaying, 15 },
             Case { "MinusWhilePlaying", ModePlaying, 422, 25, RedrawAll, ModePlaying, 3 },
             Case { "PlusInAForgottenDrag", ModeDragBeanA, 314, 25, RedrawAll, ModeDragBeanA, 15 },
             Case { "PlusWhileIdle", ModeIdle, 314, 25, RedrawNone, ModeIdle, kStartSpeed },
             Case { "PlusBelowItsRow", ModePlaying, 314, 50, RedrawNone, ModePlaying, kStartSpeed },
             Case { "StopWhilePlaying", ModePlaying, 600, 25, RedrawNone, ModePlaying, kStartSpeed },
             Case { "GoWhileIdle", ModeIdle, 368, 25, RedrawNone, ModeIdle, kStartSpeed },
             Case { "BeanAWhileIdle", ModeIdle, 142, 79, RedrawNone, ModeIdle, kStartSpeed },
             Case { "WalkerWhileIdle", ModeIdle, 342, 120, RedrawNone, ModeIdle, kStartSpeed },
         }) {
        SCOPED_TRACE(c.name);
        m_world->m_mode = c.mode;
        // The cases share one world, so without this reset the presses on "+" would add up.
        m_world->m_speed = kStartSpeed;
        EXPECT_EQ(m_world->PointerDoubleDown(c.x, c.y), c.redraw);
        EXPECT_EQ(m_world->m_mode, c.expectedMode);
        EXPECT_EQ(m_world->m_speed, c.expectedSpeed);
    }

    // Three quick clicks on "+" from the start speed: a press, a double click's second press, a press.
    m_world->m_mode = ModePlaying;
    m_world->m_speed = kStartSpeed;
    m_world->PointerDown(314, 25);
    m_world->PointerUp();
    m_world->PointerDoubleDown(314, 25);
    m_world->PointerUp();
    m_world->PointerDown(314, 25);
    m_world->PointerUp();
    // 7 to 15 to 31 to 63: each click counts once. Were the second press dropped, the speed would
    // end at 31.
    EXPECT_EQ(m_world->m_speed, 63);
}
