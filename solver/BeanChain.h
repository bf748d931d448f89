#pragma once

#include "solver/LargePages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik {

// The game as a Markov chain over the states just after a bean is eaten: the walker stands where
// that bean was and one bean remains; the next bean lands uniformly on any position.
// A value table holds one number per state, h(walker, remaining) at [remaining * N + walker], so
// that one sweep row (fixed remaining bean, every walker) is contiguous.

inline constexpr int kMinPositions = 2;
inline constexpr int kMaxPositions = 2048;

// Expected-cost differences this small count as ties; a tie goes to the right bean, as on the line.
inline constexpr double kTieMargin = 1e-9;

using ValueTable = std::vector<double, LargePageAllocator<double>>;

inline std::size_t StateIndex(int positions, int walker, int remaining)
{
    return static_cast<std::size_t>(remaining) * static_cast<std::size_t>(positions) + static_cast<std::size_t>(walker);
}

// Tables are row-major: cell [row][column].
inline std::size_t CellIndex(int positions, int row, int column)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(positions) + static_cast<std::size_t>(column);
}

// For beans a < b only walkers strictly between them choose, and all of them choose as the
// threshold clamped to a+1..b does: that clamped value is what a cell means.
inline std::int32_t EffectiveThreshold(std::int32_t threshold, int a, int b)
{
    if (b - a < 2)
        return b;
    if (threshold < a + 1)
        return a + 1;
    if (threshold > b)
        return b;
    return threshold;
}

// The threshold that sends the walker to the cheaper bean: left iff (b - w + 1 + h(b, a)) -
// (w - a + 1 + h(a, b)) exceeds the tie margin. The difference falls by 2 per step of w.
inline std::int32_t GreedyThreshold(int a, int b, double valueAtA, double valueAtB)
{
    // Left iff w < x / 2; x is clamped first so that the conversion stays in range.
    double const x = a + b + valueAtB - valueAtA - kTieMargin;
    double const half = std::ceil(std::clamp(x, 2.0 * a, 2.0 * b + 2.0) / 2.0);
    return EffectiveThreshold(static_cast<std::int32_t>(half), a, b);
}

// Two tables are the same strategy when every pair a < b has the same effective threshold
// (cells [a][b] above the diagonal; the reader keeps tables symmetric).
bool SameStrategy(std::int32_t const* left, std::int32_t const* right, int positions);

// The first pair a < b where two tables differ as strategies, or {-1, -1}.
struct CellPair {
    int a { -1 };
    int b { -1 };
};
CellPair FirstStrategyDifference(std::int32_t const* left, std::int32_t const* right, int positions);

}
