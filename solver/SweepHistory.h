#pragma once

#include "solver/Iterate.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

// What a solve went through, sweep by sweep, kept small enough for 2048 positions: the bounds of
// every sweep and the strategy it stood at, as the pairs that changed since the sweep before.
// The strategy at sweep k is the table the solve would write if it stopped there (the greedy
// table of the values that sweep started from): sweep 1 is the nearer bean, the last sweep the
// solve's own table. Values are not kept (a table of them per sweep would not fit); ValuesAtSweep
// computes them for the one sweep shown.
class SweepHistory {
public:
    // One pair a < b whose effective threshold moved at a sweep.
    struct Change {
        std::uint32_t pair; // a * positions + b
        std::int16_t before;
        std::int16_t after;
    };

    explicit SweepHistory(int positions);

    // Takes the next sweep's report, in order from sweep 1; hand it IterationOptions::observe.
    void Record(SweepReport const& report);
    // An observer for IterationOptions::observe that records every sweep and lets the solve go on.
    std::function<SweepVerdict(SweepReport const&)> Observer();

    int Positions() const { return m_positions; }
    int Sweeps() const { return static_cast<int>(m_lower.size()); }
    double Lower(int sweep) const { return m_lower[Index(sweep)]; }
    double Upper(int sweep) const { return m_upper[Index(sweep)]; }
    // The pairs whose threshold the sweep changed (sweep 1 against the nearer bean: none).
    std::span<Change const> ChangesAt(int sweep) const;
    std::size_t KeptChanges() const { return m_changes.size(); }

    // The full table at `sweep` (1..Sweeps()): effective thresholds, symmetric, diagonal p.
    void FillTable(int sweep, std::int32_t* table) const;

private:
    std::size_t Index(int sweep) const { return static_cast<std::size_t>(sweep - 1); }

    int m_positions;
    // The latest sweep's thresholds at [a * positions + b] for a < b.
    std::vector<std::int16_t> m_latest;
    std::vector<Change> m_changes {};
    // Sweep k's changes are m_changes[m_firstChange[k - 1] .. m_firstChange[k]).
    std::vector<std::size_t> m_firstChange { 0 };
    std::vector<double> m_lower {};
    std::vector<double> m_upper {};
};

// The values sweep `sweep` of a solve with these options started from (relative to state (0, 0)),
// and that sweep's bounds: the same sweeps again, stopped there. Costs `sweep` sweeps.
IterationResult ValuesAtSweep(IterationOptions options, int sweep);

}
