/*
 * Records each sweep's greedy strategy as a triangle of 16-bit thresholds, one per pair a < b, and
 * rebuilds any of them on request. Record computes the new triangle from the report's values,
 * compares it with the latest one and stores either the whole triangle or just the changed pairs,
 * whichever is smaller. Reading goes the other way: it starts from the last whole triangle, or the
 * nearer-bean table, and replays the changes up to the sweep wanted. Sweeps must therefore be
 * recorded in order and without gaps.
 */
#include "solver/SweepHistory.h"

#include "world/StrategyTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvik {

namespace {

std::int16_t NearerBean(int a, int b)
{
    return static_cast<std::int16_t>(EffectiveThreshold(MidpointThreshold(a, b), a, b));
}

}

// visit(a, b, index in the triangle) for every pair a < b.
void SweepHistory::ForEachPair(auto&& visit) const
{
    // Storage, replay and the order of ChangedCells all rest on this numbering, which must agree
    // with TriangleRow: with 5 positions, row 2 starts at 7, after rows of 4 and 3 pairs.
    std::size_t index = 0;
    for (int a = 0; a < m_positions; ++a) {
        for (int b = a + 1; b < m_positions; ++b)
            visit(a, b, index++);
    }
}

SweepHistory::SweepHistory(int positions)
    : m_positions(positions)
    , m_latest(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions - 1) / 2)
{
    // Stands for sweep 0, so that sweep 1 has something to be compared with.
    ForEachPair([&](int a, int b, std::size_t index) { m_latest[index] = NearerBean(a, b); });
}

void SweepHistory::Record(SweepReport const& report)
{
    int const n = m_positions;
    ValueTable const& values = *report.values;
    m_next.resize(Pairs());
    // A pair needs h(a, b) from row b and h(b, a) from row a: square tiles of pairs, the first
    // of the two read row by row and turned, so that both run along b in the cache.
    constexpr int kTile = 64;
    std::vector<double> turned(static_cast<std::size_t>(kTile) * kTile);
    std::size_t changed = 0;
    for (int tileA = 0; tileA < n; tileA += kTile) {
        int const endA = std::min(tileA + kTile, n);
        // Tiles left of tileA hold only pairs with b < a, so they are skipped.
        for (int tileB = tileA; tileB < n; tileB += kTile) {
            int const endB = std::min(tileB + kTile, n);
            for (int b = tileB; b < endB; ++b) {
                double const* const rowB = values.data() + StateIndex(n, 0, b);
                for (int a = tileA; a < endA; ++a)
                    turned[static_cast<std::size_t>(a - tileA) * kTile + static_cast<std::size_t>(b - tileB)] = rowB[a];
            }
            for (int a = tileA; a < endA; ++a) {
                // Pair (a, b) sits at b - a - 1 in its row of the triangle, at b - tileB in the tile's.
                std::int16_t const* const latest = m_latest.data() + TriangleRow(a);
                std::int16_t* const next = m_next.data() + TriangleRow(a);
                double const* const atB = values.data() + StateIndex(n, 0, a);
                double const* const atA = turned.data() + static_cast<std::size_t>(a - tileA) * kTile;
                // GreedyThreshold, branch-free: ceil(x / 2) kept to the walkers between the beans.
                double const lowest = a + 1.0;
                // In a tile on the diagonal, b starts just right of a; other tiles start at their
                // own edge.
                for (int b = std::max(tileB, a + 1); b < endB; ++b) {
                    // Walker w takes a when 2w is below x, with atB[b] as h(b, a) and the turned
                    // value as h(a, b). For beans 2 and 7 with equal futures x is just under 9 and
                    // t is 5: walkers 3 and 4 go left, 5 and 6 right.
                    double const x = a + b + atB[b] - atA[b - tileB] - kTieMargin;
                    auto const t = static_cast<std::int16_t>(std::min(std::max(std::ceil(x * 0.5), lowest), static_cast<double>(b)));
                    next[b - a - 1] = t;
                    changed += t != latest[b - a - 1];
                }
            }
        }
    }
    Kept kept { report.lower, report.upper, static_cast<int>(changed), false, m_cells.size() };
    // A changed pair costs six bytes against two for each pair in a whole triangle, so the whole
    // one wins once more than a third changed. With 100 positions (4950 pairs), 1650 changes are
    // still listed and 1651 are not.
    if (changed * (sizeof(std::uint32_t) + sizeof(std::int16_t)) > Pairs() * sizeof(std::int16_t)) {
        kept.whole = true;
        kept.first = m_whole.size();
        m_whole.insert(m_whole.end(), m_next.begin(), m_next.end());
    } else if (changed > 0) {
        // In the order of the cells, which is the triangle's.
        ForEachPair([&](int a, int b, std::size_t index) {
            // m_cells and m_thresholds grow together, so the one index in kept.first serves both.
            if (m_next[index] != m_latest[index]) {
                m_cells.push_back(static_cast<std::uint32_t>(CellIndex(n, a, b)));
                m_thresholds.push_back(m_next[index]);
            }
        });
    }
    // Only after the comparison above; the old triangle becomes the buffer that the next sweep
    // overwrites in full.
    std::swap(m_latest, m_next);
    m_sweeps.push_back(kept);
}

std::function<SweepVerdict(SweepReport const&)> SweepHistory::Observer()
{
    // The observer holds a bare pointer to this history, which must stay alive and in place while
    // the solve runs.
    return [this](SweepReport const& report) {
        Record(report);
        return SweepVerdict::Continue;
    };
}

std::size_t SweepHistory::KeptBytes() const
{
    // Counts stored elements, not reserved capacity, and leaves out the two working triangles and
    // the per-sweep records.
    return m_whole.size() * sizeof(std::int16_t) + m_cells.size() * sizeof(std::uint32_t) + m_thresholds.size() * sizeof(std::int16_t);
}

void SweepHistory::FillTriangle(int sweep, std::vector<std::int16_t>& triangle) const
{
    int const n = m_positions;
    triangle.resize(Pairs());
    // From the last sweep up to this one that kept everything, or from the nearer bean.
    int from = sweep;
    // Sweep 0 is valid here and gives the nearer-bean table, which ChangedCells needs when sweep 1
    // was kept whole.
    while (from >= 1 && !At(from).whole)
        --from;
    if (from >= 1)
        std::copy_n(m_whole.begin() + static_cast<std::ptrdiff_t>(At(from).first), Pairs(), triangle.begin());
    else
        ForEachPair([&](int a, int b, std::size_t index) { triangle[index] = NearerBean(a, b); });
    // If sweep 6 was the last kept whole, sweep 9 is its copy with the changes of 7, 8 and 9 laid
    // over it in turn; a later change to a pair replaces an earlier one.
    for (int k = from + 1; k <= sweep; ++k) {
        Kept const& kept = At(k);
        for (std::size_t i = kept.first; i < kept.first + static_cast<std::size_t>(kept.changed); ++i) {
            // A cell is a * n + b, so division gives back a and the remainder b.
            int const a = static_cast<int>(m_cells[i] / static_cast<std::uint32_t>(n));
            int const b = static_cast<int>(m_cells[i] % static_cast<std::uint32_t>(n));
            triangle[TriangleRow(a) + static_cast<std::size_t>(b - a - 1)] = m_thresholds[i];
        }
    }
}

std::vector<std::uint32_t> SweepHistory::ChangedCells(int sweep) const
{
    Kept const& kept = At(sweep);
    if (!kept.whole)
        return { m_cells.begin() + static_cast<std::ptrdiff_t>(kept.first), m_cells.begin() + static_cast<std::ptrdiff_t>(kept.first) + kept.changed };
    // A whole triangle does not say what changed, so the sweep before is rebuilt and compared;
    // this costs a replay, unlike the plain copy above.
    std::vector<std::int16_t> before;
    FillTriangle(sweep - 1, before);
    std::vector<std::uint32_t> cells;
    cells.reserve(static_cast<std::size_t>(kept.changed));
    std::int16_t const* after = m_whole.data() + kept.first;
    ForEachPair([&](int a, int b, std::size_t index) {
        if (after[index] != before[index])
            cells.push_back(static_cast<std::uint32_t>(CellIndex(m_positions, a, b)));
    });
    return cells;
}

void SweepHistory::FillTable(int sweep, std::int32_t* table) const
{
    std::vector<std::int16_t> triangle;
    FillTriangle(sweep, triangle);
    int const n = m_positions;
    for (int a = 0; a < n; ++a)
        table[CellIndex(n, a, a)] = a;
    ForEachPair([&](int a, int b, std::size_t index) {
        // Both halves get the threshold, so a reader may look a pair up in either order.
        table[CellIndex(n, a, b)] = triangle[index];
        table[CellIndex(n, b, a)] = triangle[index];
    });
}

IterationResult ValuesAtSweep(IterationOptions options, int sweep)
{
    // Works on its own copy of the options: the caller's callbacks neither run again nor cut the
    // repeat short, while the settings that shape the sweeps stay as given.
    options.progress = {};
    options.keepGoing = {};
    options.observeValues = {};
    // A sweep number of 1 or less stops at the first report.
    options.observe = [sweep](SweepReport const& report) { return report.sweeps >= sweep ? SweepVerdict::Stop : SweepVerdict::Continue; };
    return IterateValues(options);
}

}
