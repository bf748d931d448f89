#include "solver/Sweep.h"
#include "solver/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tarvik {

bool SameStrategy(std::int32_t const* left, std::int32_t const* right, int positions)
{
    return FirstStrategyDifference(left, right, positions).a < 0;
}

CellPair FirstStrategyDifference(std::int32_t const* left, std::int32_t const* right, int positions)
{
    for (int a = 0; a < positions; ++a) {
        for (int b = a + 2; b < positions; ++b) {
            std::size_t const cell = CellIndex(positions, a, b);
            if (EffectiveThreshold(left[cell], a, b) != EffectiveThreshold(right[cell], a, b))
                return { a, b };
        }
    }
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

// Below this many rows per core a sweep is quicker on one thread (a row at 64 positions is ~1 us).
constexpr int kMinRowsPerThread = 128;

// Pieces of the summed cost of row r as functions of the walker: slope and intercept changes.
struct RowSteps {
    std::vector<std::int32_t> slope;
    std::vector<double> intercept;
};

// Beans lo < hi: walkers up to lo take lo (lo - w + 1 + h(lo, hi)), then w - lo + 1 + h(lo, hi)
// up to the threshold, hi - w + 1 + h(hi, lo) up to hi and w - hi + 1 + h(hi, lo) beyond.
// The first piece's start is added for all placements at once.
inline void AddPair(RowSteps& steps, double& intercept0, int lo, int hi, int threshold, double valueLo, double valueHi)
{
    intercept0 += lo + 1 + valueLo;
    steps.slope[lo + 1] += 2;
    steps.intercept[lo + 1] -= 2.0 * lo;
    steps.slope[threshold] -= 2;
    steps.intercept[threshold] += hi + lo + valueHi - valueLo;
    steps.slope[hi] += 2;
    steps.intercept[hi] -= 2.0 * hi;
}

template<typename ThresholdFor>
void SweepRows(int positions, int rowBegin, int rowEnd, ValueTable const& values, ValueTable const& transposed, ThresholdFor thresholdFor, ValueTable& out)
{
    auto const n = static_cast<std::size_t>(positions);
    RowSteps steps { std::vector<std::int32_t>(n + 1), std::vector<double>(n + 1) };
    double const perBean = 1.0 / positions;

    for (int r = rowBegin; r < rowEnd; ++r) {
        // h(x, r) and h(r, x) for every x.
        double const* afterX = values.data() + static_cast<std::size_t>(r) * n;
        double const* afterR = transposed.data() + static_cast<std::size_t>(r) * n;
        // Every placement starts with slope -1: walkers left of both beans walk right.
        steps.slope[0] = -positions;
        double intercept0 = 0.0;
        for (int x = 0; x < r; ++x)
            AddPair(steps, intercept0, x, r, thresholdFor(x, r, afterX[x], afterR[x]), afterX[x], afterR[x]);
        // Both beans at r: the walker heads there from either side.
        intercept0 += r + 1 + afterX[r];
        steps.slope[r + 1] += 2;
        steps.intercept[r + 1] -= 2.0 * r;
        for (int x = r + 1; x < positions; ++x)
            AddPair(steps, intercept0, r, x, thresholdFor(r, x, afterR[x], afterX[x]), afterR[x], afterX[x]);
        steps.intercept[0] += intercept0;

        double* row = out.data() + static_cast<std::size_t>(r) * n;
        std::int64_t slope = 0;
        double intercept = 0.0;
        for (int w = 0; w < positions; ++w) {
            slope += std::exchange(steps.slope[w], 0);
            intercept += std::exchange(steps.intercept[w], 0.0);
            row[w] = (static_cast<double>(slope * w) + intercept) * perBean;
        }
        steps.slope[n] = 0;
        steps.intercept[n] = 0.0;
    }
}

void Transpose(int positions, ValueTable const& values, ValueTable& transposed)
{
    constexpr int kBlock = 32;
    auto const n = static_cast<std::size_t>(positions);
    transposed.resize(n * n);
    for (int i0 = 0; i0 < positions; i0 += kBlock) {
        for (int j0 = 0; j0 < positions; j0 += kBlock) {
            int const iEnd = std::min(i0 + kBlock, positions);
            int const jEnd = std::min(j0 + kBlock, positions);
            for (int i = i0; i < iEnd; ++i) {
                for (int j = j0; j < jEnd; ++j)
                    transposed[static_cast<std::size_t>(j) * n + static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j)];
            }
        }
    }
}

}

void SweepFast(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out)
{
    auto const n = static_cast<std::size_t>(positions);
    out.resize(n * n);
    // Row r needs h(x, r) and h(r, x) for all x: a row of the values and a row of their transpose.
    thread_local ValueTable scratch;
    Transpose(positions, values, scratch);
    // A lambda names a thread_local directly, which on a helper thread is that thread's own copy.
    ValueTable const& transposed = scratch;
    // Rows are independent and cost the same: one block per core.
    ForEachRowBlock(positions, kMinRowsPerThread, [&](int begin, int end) {
        if (table) {
            SweepRows(positions, begin, end, values, transposed, [&](int lo, int hi, double, double) { return EffectiveThreshold(table[CellIndex(positions, lo, hi)], lo, hi); }, out);
        } else {
            SweepRows(positions, begin, end, values, transposed, [](int lo, int hi, double valueLo, double valueHi) { return GreedyThreshold(lo, hi, valueLo, valueHi); }, out);
        }
    });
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
                if (w <= lo) {
                    takeLo = true;
                } else if (w >= hi) {
                    takeLo = false;
                } else if (table) {
                    takeLo = w < table[CellIndex(positions, lo, hi)];
                } else {
                    double const costLo = w - lo + 1 + ValueAfter(positions, values, lo, hi);
                    double const costHi = hi - w + 1 + ValueAfter(positions, values, hi, lo);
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
            std::int32_t const t = GreedyThreshold(a, b, ValueAfter(positions, values, a, b), ValueAfter(positions, values, b, a));
            table[CellIndex(positions, a, b)] = t;
            table[CellIndex(positions, b, a)] = t;
        }
    }
}

}
