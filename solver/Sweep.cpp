/*
 * Computes Bellman sweeps over all states and derives or compares the threshold tables that go
 * with them. The fast path shares the rows out in blocks, gives each block its own RowSweeper and
 * merges their ranges under a lock; the slow path weighs each state and new bean directly. Mirror
 * symmetry, tested by two functions here, lets the fast path compute half the rows. Tables are
 * compared by effective thresholds, so cells that differ but play alike count as equal.
 */
#include "solver/Sweep.h"
#include "solver/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace tarvik {

bool SameStrategy(std::int32_t const* left, std::int32_t const* right, int positions)
{
    return FirstStrategyDifference(left, right, positions).a < 0;
}

CellPair FirstStrategyDifference(std::int32_t const* left, std::int32_t const* right, int positions)
{
    for (int a = 0; a < positions; ++a) {
        // Adjacent beans have no walker between them, so their cells cannot make strategies
        // differ.
        for (int b = a + 2; b < positions; ++b) {
            std::size_t const cell = CellIndex(positions, a, b);
            if (EffectiveThreshold(left[cell], a, b) != EffectiveThreshold(right[cell], a, b))
                return { a, b };
        }
    }
    // SameStrategy reads a negative a as no difference found.
    return {};
}

namespace {

// Value of the state just after eating bean c with bean o remaining.
double ValueAfter(int positions, ValueTable const& values, int c, int o)
{
    return values[StateIndex(positions, c, o)];
}

}

namespace {

// Below this many rows per core a sweep is quicker on one thread.
constexpr int kMinRowsPerThread = 128;

}

SweepRange SweepValues(int positions, ValueTable const& values, std::int32_t const* table, SweepUpdate update, bool mirrored, ValueTable& next, bool mirrorTable)
{
    auto const n = static_cast<std::size_t>(positions);
    // next must be a different table from values: a row's sweep also reads a column across all
    // rows, which other blocks would be overwriting.
    next.resize(n * n);
    // A table that does not play the same reflected breaks the symmetry even when the values have
    // it, so all rows are then computed.
    bool const reflect = mirrored && (!table || mirrorTable);
    // Of 5 rows, 0..2 are computed: 0 and 1 also fill 4 and 3, and row 2 is its own mirror. No two
    // blocks write the same row.
    int const rows = reflect ? (positions + 1) / 2 : positions;
    SweepRange range;
    std::mutex merging;
    // Rows are independent: chunks of them shared out between the cores.
    ForEachRowBlock(rows, kMinRowsPerThread, [&](int begin, int end) {
        // The sweeper holds scratch buffers, so threads cannot share one.
        RowSweeper sweeper(positions);
        SweepRange const part = sweeper.Sweep(values, table, update, begin, end, reflect, next);
        std::lock_guard const lock(merging);
        range.Include(part);
    });
    return range;
}

void SweepFast(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out)
{
    SweepValues(positions, values, table, {}, false, out);
}

bool IsMirrored(int positions, ValueTable const& values)
{
    auto const cells = static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions);
    // State (w, r) sits at r * n + w and its reflection at n * n - 1 - (r * n + w), so the two
    // ends are walked towards each other. With n = 3, cell 1 meets cell 7. The comparison is
    // exact: a difference in the last bit counts as asymmetry.
    for (std::size_t i = 0; i < cells / 2; ++i) {
        if (values[i] != values[cells - 1 - i])
            return false;
    }
    return true;
}

bool IsMirrorTable(int positions, std::int32_t const* table)
{
    int const n = positions;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            int const reflectedA = n - 1 - b;
            int const reflectedB = n - 1 - a;
            std::int32_t const threshold = EffectiveThreshold(table[CellIndex(n, a, b)], a, b);
            std::int32_t const reflected = EffectiveThreshold(table[CellIndex(n, reflectedA, reflectedB)], reflectedA, reflectedB);
            // On 6 positions, beans 0 and 3 with threshold 2 reflect to 2 and 5, which need 4. On
            // 5, beans 1 and 3 reflect to themselves and would need t = 5 - t, which no integer
            // meets.
            if (reflected != n - threshold)
                return false;
        }
    }
    return true;
}

void SweepStraightforward(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out)
{
    auto const n = static_cast<std::size_t>(positions);
    out.resize(n * n);
    for (int r = 0; r < positions; ++r) {
        for (int w = 0; w < positions; ++w) {
            double sum = 0.0;
            for (int x = 0; x < positions; ++x) {
                int const lo = std::min(r, x);
                int const hi = std::max(r, x);
                bool takeLo = false;
                // Walkers at or outside the beans take the nearer one whatever the table says, so
                // raw cells need no clamping here. When x equals r, both choices lead to the same
                // state.
                if (w <= lo) {
                    takeLo = true;
                } else if (w >= hi) {
                    takeLo = false;
                } else if (table) {
                    takeLo = w < table[CellIndex(positions, lo, hi)];
                } else {
                    double const costLo = w - lo + 1 + ValueAfter(positions, values, lo, hi);
                    double const costHi = hi - w + 1 + ValueAfter(positions, values, hi, lo);
                    // With equal futures, walker 3 between beans 1 and 6 pays 3 for the left and 4
                    // for the right, and goes left. A difference within the margin goes right.
                    takeLo = costHi - costLo > kTieMargin;
                }
                int const c = takeLo ? lo : hi;
                int const o = takeLo ? hi : lo;
                sum += std::abs(w - c) + 1 + ValueAfter(positions, values, c, o);
            }
            out[StateIndex(positions, w, r)] = sum / positions;
        }
    }
}

void FillGreedyTable(int positions, ValueTable const& values, std::int32_t* table)
{
    for (int a = 0; a < positions; ++a) {
        table[CellIndex(positions, a, a)] = a;
        for (int b = a + 1; b < positions; ++b) {
            // The future after taking a comes first, then the one after taking b; swapping them
            // would turn the preference round.
            std::int32_t const t = GreedyThreshold(a, b, ValueAfter(positions, values, a, b), ValueAfter(positions, values, b, a));
            table[CellIndex(positions, a, b)] = t;
            table[CellIndex(positions, b, a)] = t;
        }
    }
}

}
