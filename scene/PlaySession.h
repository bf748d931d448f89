#pragma once

#include "scene/ClientArea.h"
#include "world/Keyboard.h"
#include "world/World.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Where a session's redraws go: the whole client repainted at the next paint, or the rows drawn
// just now shown at once.
class PlayScreen {
public:
    virtual ~PlayScreen() = default;

    virtual void InvalidateAll() = 0;
    virtual void ShowBand() = 0;
};

// One play of the game as every front end runs it (the desktop's view, the page, each lane of
// the race, the strategy tool's simulation): the world, the keyboard's place in it, the client
// area it is drawn on, the counts of steps and beans, the redraws carried out, and the sentence
// that screen readers are told, at its pace. The world and the client area belong to the owner.
class PlaySession {
public:
    using Clock = std::chrono::steady_clock;
    // While playing, screen readers hear the state at most this often.
    static constexpr std::chrono::milliseconds kStateTextPeriod { 1000 };

    PlaySession(World& world, ClientArea& client)
        : m_world(world)
        , m_client(client)
    {
    }

    World& GetWorld() { return m_world; }
    World const& GetWorld() const { return m_world; }
    Keyboard& GetKeyboard() { return m_keyboard; }
    Keyboard const& GetKeyboard() const { return m_keyboard; }
    ClientArea& Client() { return m_client; }

    // Without a screen, redraws are drawn but shown nowhere.
    void SetScreen(PlayScreen* screen) { m_screen = screen; }
    // While given, the positions of the beans placed are appended to `placed`.
    void KeepPlacements(std::vector<std::int32_t>* placed) { m_placed = placed; }

    // The world's tick, its steps and beans counted while playing.
    Redraw Tick();
    std::int64_t Steps() const { return m_steps; }
    std::int64_t Eaten() const { return m_eaten; }
    // The beans the last tick ate.
    std::int32_t LastEaten() const { return m_lastEaten; }

    // RedrawAll: the screen repaints everything at its next paint (DrawAll); RedrawWalkerBand:
    // the band and the keyboard's mark are drawn now and shown.
    void CarryOut(Redraw redraw);
    // What a full paint draws: the scene (nothing without a document) and the keyboard's mark.
    void DrawAll(void const* document);
    void DrawWalkerBand();
    void DrawFocusMark();

    // The state in words, as screen readers are told it (UTF-8).
    std::string const& StateText() const { return m_stateText; }
    // False until the first sentence is taken (the session's owner may not have made its world yet).
    bool StateTold() const { return m_stateTextTime.has_value(); }
    // Takes the state's sentence anew: at once after the user's changes, while playing at most
    // once a kStateTextPeriod. True when it changed, so that screen readers are to be told.
    bool UpdateStateText(bool byUser, Clock::time_point now = Clock::now());

private:
    World& m_world;
    ClientArea& m_client;
    Keyboard m_keyboard {};
    PlayScreen* m_screen { nullptr };
    std::vector<std::int32_t>* m_placed { nullptr };
    std::int64_t m_steps { 0 };
    std::int64_t m_eaten { 0 };
    std::int32_t m_lastEaten { 0 };
    std::string m_stateText {};
    std::optional<Clock::time_point> m_stateTextTime {};
};

}
