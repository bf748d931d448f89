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
    explicit SweepHistory(int positions);

    // Takes the next sweep's report, in order from sweep 1; hand it IterationOptions::observe.
    void Record(SweepReport const& report);
    // An observer for IterationOptions::observe that records every sweep and lets the solve go on.
    std::function<SweepVerdict(SweepReport const&)> Observer();

    int Positions() const { return m_positions; }
    int Sweeps() const { return static_cast<int>(m_sweeps.size()); }
    double Lower(int sweep) const { return At(sweep).lower; }
    double Upper(int sweep) const { return At(sweep).upper; }
    // How many pairs a < b the sweep changed (sweep 1 against the nearer bean: none).
    int ChangeCount(int sweep) const { return At(sweep).changed; }
    // Those pairs, as cells a * positions + b with a < b, in increasing order.
    std::vector<std::uint32_t> ChangedCells(int sweep) const;
    // The bytes kept for the sweeps' strategies.
    std::size_t KeptBytes() const;

    // The full table at `sweep` (1..Sweeps()): effective thresholds, symmetric, diagonal p.
    void FillTable(int sweep, std::int32_t* table) const;

private:
    // A sweep that changed many pairs keeps all of its thresholds (two bytes a pair); one that
    // changed few keeps the cells and thresholds of those (six bytes each).
    struct Kept {
        double lower;
        double upper;
        int changed;
        bool whole;
        std::size_t first; // into m_whole (pairs from there) or m_cells and m_thresholds
    };

    Kept const& At(int sweep) const { return m_sweeps[static_cast<std::size_t>(sweep - 1)]; }
    std::size_t Pairs() const { return m_latest.size(); }
    // Where row a (pairs a, a+1 .. a, n-1) starts in the triangle: after the a rows above, of
    // n-1, n-2, ... pairs.
    std::size_t TriangleRow(int a) const { return static_cast<std::size_t>(a) * static_cast<std::size_t>(2 * m_positions - a - 1) / 2; }
    // Thresholds of every pair a < b, in the order a, then b: the triangle above the diagonal.
    void FillTriangle(int sweep, std::vector<std::int16_t>& triangle) const;
    void ForEachPair(auto&& visit) const;

    int m_positions;
    std::vector<std::int16_t> m_latest;
    // The sweep being recorded, then the latest in turn.
    std::vector<std::int16_t> m_next {};
    std::vector<Kept> m_sweeps {};
    std::vector<std::int16_t> m_whole {};
    std::vector<std::uint32_t> m_cells {};
    std::vector<std::int16_t> m_thresholds {};
};

// The values sweep `sweep` of a solve with these options started from (relative to state (0, 0)),
// and that sweep's bounds: the same sweeps again, stopped there. Costs `sweep` sweeps.
IterationResult ValuesAtSweep(IterationOptions options, int sweep);

}
