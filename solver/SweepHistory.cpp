#include "solver/SweepHistory.h"

#include "world/StrategyTable.h"

namespace tarvik {

namespace {

std::int16_t NearerBean(int a, int b)
{
    return static_cast<std::int16_t>(EffectiveThreshold(MidpointThreshold(a, b), a, b));
}

}

SweepHistory::SweepHistory(int positions)
    : m_positions(positions)
    , m_latest(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions), 0)
{
    for (int a = 0; a < positions; ++a) {
        for (int b = a + 1; b < positions; ++b)
            m_latest[CellIndex(positions, a, b)] = NearerBean(a, b);
    }
}

void SweepHistory::Record(SweepReport const& report)
{
    int const n = m_positions;
    ValueTable const& values = *report.values;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 2; b < n; ++b) {
            auto const t = static_cast<std::int16_t>(GreedyThreshold(a, b, values[StateIndex(n, a, b)], values[StateIndex(n, b, a)]));
            std::size_t const cell = CellIndex(n, a, b);
            if (t != m_latest[cell]) {
                m_changes.push_back({ static_cast<std::uint32_t>(cell), m_latest[cell], t });
                m_latest[cell] = t;
            }
        }
    }
    m_firstChange.push_back(m_changes.size());
    m_lower.push_back(report.lower);
    m_upper.push_back(report.upper);
}

std::function<SweepVerdict(SweepReport const&)> SweepHistory::Observer()
{
    return [this](SweepReport const& report) {
        Record(report);
        return SweepVerdict::Continue;
    };
}

std::span<SweepHistory::Change const> SweepHistory::ChangesAt(int sweep) const
{
    std::size_t const first = m_firstChange[Index(sweep)];
    std::size_t const end = m_firstChange[Index(sweep) + 1];
    return { m_changes.data() + first, end - first };
}

void SweepHistory::FillTable(int sweep, std::int32_t* table) const
{
    int const n = m_positions;
    for (int a = 0; a < n; ++a) {
        table[CellIndex(n, a, a)] = a;
        for (int b = a + 1; b < n; ++b)
            table[CellIndex(n, a, b)] = NearerBean(a, b);
    }
    for (std::size_t i = 0; i < m_firstChange[Index(sweep) + 1]; ++i)
        table[m_changes[i].pair] = m_changes[i].after;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b)
            table[CellIndex(n, b, a)] = table[CellIndex(n, a, b)];
    }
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
