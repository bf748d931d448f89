// The play session that every front end shares: its counts and placements, the redraws it
// carries out, and the pace of the sentence screen readers hear.

#include "SceneTesting.h"

#include "scene/PlaySession.h"
#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::testing {
namespace {

// Logs the calls in order, so a test can compare the exact sequence, and an empty log shows the
// screen was left alone.
class RecordingScreen final : public PlayScreen {
public:
    void InvalidateAll() override { m_calls.push_back("all"); }
    void ShowBand() override { m_calls.push_back("band"); }

    std::vector<std::string> m_calls;
};

// The fixed seed makes two worlds built here place the same beans in the same order, which the
// replay below relies on.
std::unique_ptr<World> PlayingWorld(int speed)
{
    auto world = MakeWorld(700, 20, 400, ModePlaying, 0);
    FillMidpoint(world->Table(), kPositions);
    world->m_speed = speed;
    world->SeedGenerator(1);
    return world;
}

TEST(PlaySession, CountsStepsAndBeansAndKeepsWhereEachNewBeanWent)
{
    for (int speed : { 1, 7, 255 }) {
        SCOPED_TRACE(speed);
        auto world = PlayingWorld(speed);
        ClientArea client;
        PlaySession play(*world, client);
        std::vector<std::int32_t> placed;
        play.KeepPlacements(&placed);

        // The same placements drawn straight from a copy of the generator.
        auto replay = PlayingWorld(speed);
        // Whole ticks only, so each speed covers nearly 20000 steps: speed 7 runs 2857 ticks for
        // 19999 steps, speed 255 runs 78 for 19890.
        int const ticks = 20000 / speed;
        std::int64_t eaten = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            play.Tick();
            eaten += play.LastEaten();
        }
        EXPECT_EQ(play.Steps(), std::int64_t { ticks } * speed);
        EXPECT_EQ(play.Eaten(), eaten);
        // More than 50 beans, so the comparison below has a real sequence to check.
        EXPECT_GT(play.Eaten(), 20000 / 400);
        ASSERT_EQ(static_cast<std::int64_t>(placed.size()), play.Eaten());
        // The replay world never ticks; its generator advances through PlaceBean alone. An extra
        // or missing draw during play would put the two sequences out of step.
        for (std::int32_t const position : placed)
            ASSERT_EQ(position, replay->PlaceBean());

        // Idle ticks count nothing, and the placements stop once no longer asked for.
        play.KeepPlacements(nullptr);
        world->m_mode = ModeIdle;
        // An idle tick sets the last count back to 0 but leaves the step total standing.
        EXPECT_EQ(play.Tick(), RedrawNone);
        EXPECT_EQ(play.Steps(), std::int64_t { ticks } * speed);
        EXPECT_EQ(play.LastEaten(), 0);
    }
}

TEST(PlaySession, CarriesOutEachRedrawOnItsScreen)
{
    struct Case {
        Redraw redraw;
        std::vector<std::string> calls;
        bool bandDrawn;
    };
    Case const cases[] {
        { RedrawAll, { "all" }, false },
        { RedrawWalkerBand, { "band" }, true },
        { RedrawNone, {}, false },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.redraw);
        auto world = MakeWorld(100, 800, 400, ModeIdle, 450);
        ClientArea client;
        // Grey shows up later drawing: pixel (0, 100) lies in the band's rows 83 to 172, and (0,
        // 10) above them.
        Fill(client, kGreyRef);
        PlaySession play(*world, client);
        RecordingScreen screen;
        play.SetScreen(&screen);
        play.CarryOut(test.redraw);
        EXPECT_EQ(screen.m_calls, test.calls);
        // The band is wiped white at once; nothing else is drawn before the next paint.
        EXPECT_EQ(client.Pixel(0, 100) == kWhiteRef, test.bandDrawn);
        EXPECT_EQ(client.Pixel(0, 10), kGreyRef);
    }
}

TEST(PlaySession, ScreenReadersHearTheUsersChangesAtOnceAndPlayAtMostOnceASecond)
{
    using namespace std::chrono_literals;
    auto world = MakeWorld(100, 800, 400, ModeIdle, 450);
    ClientArea client;
    PlaySession play(*world, client);
    // Times are handed in as offsets from a fixed start, so the test never sleeps.
    PlaySession::Clock::time_point const start {};

    struct Step {
        char const* name;
        std::chrono::milliseconds at;
        int walker;
        bool byUser;
        bool told;
    };
    // The steps share one session, so their order matters. The telling at 20 ms starts the second:
    // 500 ms is 480 later and waits, 1020 ms is exactly 1000 later and is told. At 1030 ms only 10
    // have passed, yet a user's change does not wait.
    Step const steps[] {
        { "the first state", 0ms, 400, false, true },
        { "nothing new", 10ms, 400, true, false },
        { "the user's change at once", 20ms, 401, true, true },
        { "play soon after waits", 500ms, 402, false, false },
        { "play a second later is told", 1020ms, 403, false, true },
        { "the user's change within the second", 1030ms, 404, true, true },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.name);
        world->m_walker = step.walker;
        std::string const before = play.StateText();
        EXPECT_EQ(play.UpdateStateText(step.byUser, start + step.at), step.told);
        EXPECT_EQ(play.StateText() != before, step.told);
    }
}

}
}
