#pragma once

#include "solver/BeanChain.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tarvik {

// The least and greatest of T h - h over the rows swept: bounds on the mean steps per bean.
struct SweepRange {
    double lower { std::numeric_limits<double>::infinity() };
    double upper { -std::numeric_limits<double>::infinity() };

    void Include(SweepRange other)
    {
        lower = other.lower < lower ? other.lower : lower;
        upper = other.upper > upper ? other.upper : upper;
    }
};

// What a sweep writes for a state: next = h + relaxation (T h - h) - shift. Relaxation 1 and
// shift 0 give the sweep itself.
struct SweepUpdate {
    double relaxation { 1.0 };
    double shift { 0.0 };
};

// Two doubles: one SSE2 or WebAssembly SIMD register; elsewhere the compiler splits it.
using Double2 = double __attribute__((vector_size(16)));

// Sweeps rows of the value table on one thread, with scratch sized for one line.
//
// Row r (remaining bean r, every walker w) needs only row r of h, h(x, r) (the walker took the new
// bean x), and column r, h(r, x) (it took r). Each new bean x contributes a cost piecewise linear
// in w; all that depends on the values is where the walkers split between x and r (the
// threshold t) and one number, so a row costs one threshold and one histogram entry per new bean
// and one running sum per walker.
class RowSweeper {
public:
    explicit RowSweeper(int positions);

    // Rows [begin, end) of `next`. With a table the walker follows its cells, without one it takes
    // the cheaper bean. `mirrored`: the values are symmetric under reflecting the line, h(w, r) =
    // h(N-1-w, N-1-r), as is the sweep without a table, so each row also gives row N-1-r reversed.
    SweepRange Sweep(ValueTable const& values, std::int32_t const* table, SweepUpdate update, int begin, int end, bool mirrored, ValueTable& next);

private:
    // A row under way: where it comes from and goes, its histogram and running sums.
    struct Row {
        int r { 0 };
        double const* row { nullptr };
        double const* column { nullptr };
        double* out { nullptr };
        double* mirror { nullptr };
        bool selfMirrored { false };
        // Per walker w, side by side: twice the new beans whose threshold is w, and the sum of
        // their payloads; then n T h(w, r).
        std::vector<double> histogram {};
        std::vector<double> sums {};
        double sum { 0.0 };
        double step { 0.0 };
    };

    void Count(Row& work, std::int32_t const* tableRow);
    void RunSums(Row& first, Row* second);
    SweepRange Emit(Row const& work, SweepUpdate update);

    int m_positions;
    // Per new bean x: the threshold and the payload at it.
    std::vector<std::int32_t> m_thresholds;
    std::vector<double> m_payloads;
    // Columns of a block of rows, one contiguous line each.
    std::vector<double> m_columns;
    Row m_pair[2];
};

// Rows swept together, so that their columns are read once, a cache line at a time.
inline constexpr int kSweepBlockRows = 8;

}
