#include "solver/SweepHistory.h"

#include "world/StrategyTable.h"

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
    ForEachPair([&](int a, int b, std::size_t index) { m_latest[index] = NearerBean(a, b); });
}

void SweepHistory::Record(SweepReport const& report)
{
    int const n = m_positions;
    ValueTable const& values = *report.values;
    std::size_t const firstCell = m_cells.size();
    ForEachPair([&](int a, int b, std::size_t index) {
        auto const t = static_cast<std::int16_t>(GreedyThreshold(a, b, values[StateIndex(n, a, b)], values[StateIndex(n, b, a)]));
        if (t != m_latest[index]) {
            m_cells.push_back(static_cast<std::uint32_t>(CellIndex(n, a, b)));
            m_thresholds.push_back(t);
            m_latest[index] = t;
        }
    });
    auto const changed = m_cells.size() - firstCell;
    Kept kept { report.lower, report.upper, static_cast<int>(changed), false, firstCell };
    if (changed * (sizeof(std::uint32_t) + sizeof(std::int16_t)) > Pairs() * sizeof(std::int16_t)) {
        m_cells.resize(firstCell);
        m_thresholds.resize(firstCell);
        kept.whole = true;
        kept.first = m_whole.size();
        m_whole.insert(m_whole.end(), m_latest.begin(), m_latest.end());
    }
    m_sweeps.push_back(kept);
}

std::function<SweepVerdict(SweepReport const&)> SweepHistory::Observer()
{
    return [this](SweepReport const& report) {
        Record(report);
        return SweepVerdict::Continue;
    };
}

std::size_t SweepHistory::KeptBytes() const
{
    return m_whole.size() * sizeof(std::int16_t) + m_cells.size() * sizeof(std::uint32_t) + m_thresholds.size() * sizeof(std::int16_t);
}

void SweepHistory::FillTriangle(int sweep, std::vector<std::int16_t>& triangle) const
{
    int const n = m_positions;
    triangle.resize(Pairs());
    // From the last sweep up to this one that kept everything, or from the nearer bean.
    int from = sweep;
    while (from >= 1 && !At(from).whole)
        --from;
    if (from >= 1)
        std::copy_n(m_whole.begin() + static_cast<std::ptrdiff_t>(At(from).first), Pairs(), triangle.begin());
    else
        ForEachPair([&](int a, int b, std::size_t index) { triangle[index] = NearerBean(a, b); });
    for (int k = from + 1; k <= sweep; ++k) {
        Kept const& kept = At(k);
        for (std::size_t i = kept.first; i < kept.first + static_cast<std::size_t>(kept.changed); ++i) {
            int const a = static_cast<int>(m_cells[i] / static_cast<std::uint32_t>(n));
            int const b = static_cast<int>(m_cells[i] % static_cast<std::uint32_t>(n));
            // Row a of the triangle starts after the a rows above, of n-1, n-2, ... pairs.
            std::size_t const row = static_cast<std::size_t>(a) * static_cast<std::size_t>(2 * n - a - 1) / 2;
            triangle[row + static_cast<std::size_t>(b - a - 1)] = m_thresholds[i];
        }
    }
}

std::vector<std::uint32_t> SweepHistory::ChangedCells(int sweep) const
{
    Kept const& kept = At(sweep);
    if (!kept.whole)
        return { m_cells.begin() + static_cast<std::ptrdiff_t>(kept.first), m_cells.begin() + static_cast<std::ptrdiff_t>(kept.first) + kept.changed };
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
        table[CellIndex(n, a, b)] = triangle[index];
        table[CellIndex(n, b, a)] = triangle[index];
    });
}

IterationResult ValuesAtSweep(IterationOptions options, int sweep)
{
    options.progress = {};
    options.keepGoing = {};
    options.observeValues = {};
    options.observe = [sweep](SweepReport const& report) { return report.sweeps >= sweep ? SweepVerdict::Stop : SweepVerdict::Continue; };
    return IterateValues(options);
}

}
