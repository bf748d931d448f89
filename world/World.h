#pragma once

#include "CRand.h"
#include "Geometry.h"
#include "MessagePrompt.h"
#include "StrategyTable.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// One step of the placement generator: the seed squared modulo 2^64, divided by 3, plus r.
constexpr std::uint64_t AdvanceSeed(std::uint64_t seed, int r)
{
    // The quotient is below 2^64 / 3, so adding r (0..32767) cannot overflow.
    return seed * seed / 3u + static_cast<std::uint64_t>(static_cast<std::int64_t>(r));
}

constexpr std::int32_t PositionOf(std::uint64_t seed)
{
    return static_cast<std::int32_t>(seed % static_cast<std::uint64_t>(kPositions));
}

// What one tick did besides moving the walker: the beans it ate and, when `m_placed` is given,
// the positions of the beans placed in their stead, appended in order.
struct TickReport {
    std::int32_t m_eaten { 0 };
    std::vector<std::int32_t>* m_placed { nullptr };
};

// The whole game state, held by the view for its lifetime. 3.24 MB: allocate it on the heap.
// Nothing here touches a window; operations report what to repaint.
struct World {
    std::int32_t m_threshold[kPositions][kPositions];
    std::int32_t m_beanA { 0 };
    std::int32_t m_beanB { 0 };
    std::int32_t m_walker { 0 };
    std::int32_t m_speed { 0 };
    std::int32_t m_mode { ModeIdle };
    std::uint64_t m_seed { 0 };
    char m_text[16] {};

    // The C library generator that PlaceBean draws from; the owner seeds it (srand).
    CRand m_rand {};

    void SeedGenerator(std::uint32_t seed) { m_rand.Seed(seed); }

    // One placement: m_seed = m_seed^2 / 3 + rand(), the position its remainder by 900.
    std::int32_t PlaceBean();

    // Three placements (bean A, bean B, walker), idle at speed 7, then the table.
    void InitWorld(const MessagePrompt& messageBox, const char* installedPath = nullptr);
    // The same without the table, for an owner that brings the table's bytes itself.
    void PlaceAtStart();

    // Reads `path` (solution.txt in the current directory); without it the table installed with
    // the program, `installedPath`, if there is one; without either it tells the user and uses
    // the midpoint rule. An incomplete file is reported once after reading.
    void LoadStrategyTable(const MessagePrompt& messageBox, const char* path = kSolutionFile,
        const char* installedPath = nullptr);

    // One animation tick: m_speed steps while playing.
    Redraw WalkTick();
    // The same tick, telling what it ate in `report` (which it resets first).
    Redraw WalkTick(TickReport& report);

    Redraw PointerDown(int x, int y);
    Redraw PointerMove(int x);
    Redraw PointerUp();
    // The second press of a double click. A click on "+" or "-" counts every time, so there it is
    // a press like any other; everywhere else (the beans, the walker, "Go", "Stop") it does
    // nothing, so that a double click on a bean starts one drag, not two.
    Redraw PointerDoubleDown(int x, int y);

    std::int32_t Threshold() const { return m_threshold[m_beanA][m_beanB]; }
    std::int32_t* Table() { return &m_threshold[0][0]; }
    const std::int32_t* Table() const { return &m_threshold[0][0]; }
};

}
