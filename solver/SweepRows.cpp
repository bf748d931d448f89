#include "solver/SweepRows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Row r of a sweep, n positions. For remaining bean r and new bean x, with lo = min(x, r) and
// hi = max(x, r), walkers below the threshold t take lo, the others hi; taking bean c and leaving
// o costs |w - c| + 1 and then h(c, o). Summed over x:
//
//   n T h(w, r) = A_r(w) + B_r + sum over x with t_x <= w of (p_x - 2 (w - t_x))
//
// where A_r(w) = n + n |w - r| + m (2w - m + 1) + k (k - 1) - r (r + 1) / 2 with m = min(w, r) and
// k = max(0, w - r) holds the distances, B_r = sum over x < r of h(x, r) plus sum over x >= r of
// h(r, x) the futures of the walkers left of every threshold, and p_x = x + r - 2 t_x + d_x what a
// walker at t_x gains by taking the pair's right bean, d_x being the future after taking hi less
// the future after taking lo: h(x, r) - h(r, x) for x > r, h(r, x) - h(x, r) for x < r.
// So a row is one threshold and payload per x, a histogram of them over w, and running sums.

namespace tarvik {

namespace {

using Mask2 = std::int64_t __attribute__((vector_size(16)));
using Int2 = std::int32_t __attribute__((vector_size(8)));
constexpr int kLanes = 2;
constexpr int kPrefetchRows = 8;

Double2 Load(double const* from)
{
    Double2 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

void Store(double* to, Double2 v)
{
    std::memcpy(to, &v, sizeof v);
}

void Store(std::int32_t* to, Double2 v)
{
    Int2 const whole = __builtin_convertvector(v, Int2);
    std::memcpy(to, &whole, sizeof whole);
}

template<typename V>
V Fill(double value)
{
    if constexpr (std::is_same_v<V, double>)
        return value;
    else
        return V {} + value;
}

double Min(double a, double b) { return a < b ? a : b; }
double Max(double a, double b) { return a > b ? a : b; }
double Ceil(double v) { return std::ceil(v); }

Double2 Min(Double2 a, Double2 b)
{
#if defined(__SSE2__)
    return reinterpret_cast<Double2>(_mm_min_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
    return a < b ? a : b;
#endif
}

Double2 Max(Double2 a, Double2 b)
{
#if defined(__SSE2__)
    return reinterpret_cast<Double2>(_mm_max_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
    return a > b ? a : b;
#endif
}

// ceil for |v| below 2^51. WebAssembly has the instruction; elsewhere (SSE2 has none) doubles
// round to nearest without excess precision: adding and taking away 1.5 * 2^52 rounds to the
// nearest integer, which goes up by one where that went down.
Double2 Ceil(Double2 v)
{
#if defined(__wasm__)
    return Double2 { std::ceil(v[0]), std::ceil(v[1]) };
#endif
    static_assert(FLT_EVAL_METHOD == 0, "rounding by adding 1.5 * 2^52 needs plain double arithmetic");
    Double2 const magic = Fill<Double2>(0x1.8p52);
    Double2 const nearest = (v + magic) - magic;
    Mask2 const down = nearest < v;
    return nearest + reinterpret_cast<Double2>(down & reinterpret_cast<Mask2>(Fill<Double2>(1.0)));
}

// Where new bean x splits the walkers and the payload there. `span` is |x - r| and d as above;
// ties within the margin go to the right bean, as on the line.
template<typename V>
struct Split {
    V threshold;
    V payload;
};

// x < r: walkers below x + q take x; q = ceil((span + d - margin) / 2), kept within 1..span (the
// walkers strictly between the beans) by clamping what is halved to 1..2 span.
template<typename V>
Split<V> SplitLeft(V x, V span, V d)
{
    V const halved = Min(Max(span + d - kTieMargin, Fill<V>(1.0)), span + span);
    V const q = Ceil(0.5 * halved);
    return { x + q, span - (q + q) + d };
}

// x > r: walkers from x + q on take x; q = ceil((d - span - margin) / 2), within 1-span..0.
template<typename V>
Split<V> SplitRight(V x, V span, V d)
{
    V const halved = Min(Max(d - span - kTieMargin, Fill<V>(1.0) - (span + span)), Fill<V>(0.0));
    V const q = Ceil(0.5 * halved);
    return { x + q, -span - (q + q) + d };
}

// The cheaper bean for every new bean of row r: thresholds and payloads for x != r.
void SplitByValues(int n, int r, double const* row, double const* column, std::int32_t* thresholds, double* payloads)
{
    Double2 const pairStep = Fill<Double2>(kLanes);
    Double2 xs = { 0.0, 1.0 };
    Double2 span = Fill<Double2>(r) - xs;
    int x = 0;
    for (; x + kLanes <= r; x += kLanes, xs += pairStep, span -= pairStep) {
        Split<Double2> const split = SplitLeft(xs, span, Load(column + x) - Load(row + x));
        Store(thresholds + x, split.threshold);
        Store(payloads + x, split.payload);
    }
    for (; x < r; ++x) {
        Split<double> const split = SplitLeft<double>(x, r - x, column[x] - row[x]);
        thresholds[x] = static_cast<std::int32_t>(split.threshold);
        payloads[x] = split.payload;
    }
    xs = Double2 { r + 1.0, r + 2.0 };
    span = Double2 { 1.0, 2.0 };
    for (x = r + 1; x + kLanes <= n; x += kLanes, xs += pairStep, span += pairStep) {
        Split<Double2> const split = SplitRight(xs, span, Load(row + x) - Load(column + x));
        Store(thresholds + x, split.threshold);
        Store(payloads + x, split.payload);
    }
    for (; x < n; ++x) {
        Split<double> const split = SplitRight<double>(x, x - r, row[x] - column[x]);
        thresholds[x] = static_cast<std::int32_t>(split.threshold);
        payloads[x] = split.payload;
    }
}

// The table's cells, clamped to the walkers strictly between the beans, lo+1..hi.
template<typename V>
Split<V> SplitByCell(V cell, V lowest, V highest, V payloadBase, V d)
{
    V const t = Min(Max(cell, lowest), highest);
    return { t, payloadBase - (t + t) + d };
}

Double2 LoadCells(std::int32_t const* from)
{
    Int2 cells;
    std::memcpy(&cells, from, sizeof cells);
    return __builtin_convertvector(cells, Double2);
}

void SplitByTable(int n, int r, double const* row, double const* column, std::int32_t const* tableRow, std::int32_t* thresholds, double* payloads)
{
    Double2 const lane = { 0.0, 1.0 };
    Double2 const dr = Fill<Double2>(r);
    int x = 0;
    for (; x + kLanes <= r; x += kLanes) {
        Double2 const xs = Fill<Double2>(x) + lane;
        Split<Double2> const split = SplitByCell(LoadCells(tableRow + x), xs + 1.0, dr, xs + dr, Load(column + x) - Load(row + x));
        Store(thresholds + x, split.threshold);
        Store(payloads + x, split.payload);
    }
    for (; x < r; ++x) {
        Split<double> const split = SplitByCell<double>(tableRow[x], x + 1.0, r, x + r, column[x] - row[x]);
        thresholds[x] = static_cast<std::int32_t>(split.threshold);
        payloads[x] = split.payload;
    }
    for (x = r + 1; x + kLanes <= n; x += kLanes) {
        Double2 const xs = Fill<Double2>(x) + lane;
        Split<Double2> const split = SplitByCell(LoadCells(tableRow + x), dr + 1.0, xs, xs + dr, Load(row + x) - Load(column + x));
        Store(thresholds + x, split.threshold);
        Store(payloads + x, split.payload);
    }
    for (; x < n; ++x) {
        Split<double> const split = SplitByCell<double>(tableRow[x], r + 1.0, x, x + r, row[x] - column[x]);
        thresholds[x] = static_cast<std::int32_t>(split.threshold);
        payloads[x] = split.payload;
    }
}

double Sum(double const* values, int count)
{
    Double2 first {};
    Double2 second {};
    int i = 0;
    for (; i + 2 * kLanes <= count; i += 2 * kLanes) {
        first += Load(values + i);
        second += Load(values + i + kLanes);
    }
    Double2 const both = first + second;
    double total = both[0] + both[1];
    for (; i < count; ++i)
        total += values[i];
    return total;
}

}

RowSweeper::RowSweeper(int positions)
    : m_positions(positions)
    , m_thresholds(static_cast<std::size_t>(positions))
    , m_payloads(static_cast<std::size_t>(positions))
    , m_columns(static_cast<std::size_t>(kSweepBlockRows) * static_cast<std::size_t>(positions))
{
    for (Row& row : m_pair) {
        row.histogram.assign(2 * static_cast<std::size_t>(positions), 0.0);
        row.sums.resize(static_cast<std::size_t>(positions));
    }
}

void RowSweeper::Count(Row& work, std::int32_t const* tableRow)
{
    int const n = m_positions;
    int const r = work.r;
    std::int32_t* const thresholds = m_thresholds.data();
    double* const payloads = m_payloads.data();
    if (tableRow)
        SplitByTable(n, r, work.row, work.column, tableRow, thresholds, payloads);
    else
        SplitByValues(n, r, work.row, work.column, thresholds, payloads);

    // Thresholds lie in 1..n-1, between the beans. Per walker: twice the thresholds there and
    // their payloads, side by side so that one addition takes both.
    double* const histogram = work.histogram.data();
    auto const count = [&](int x) {
        double* const at = histogram + 2 * thresholds[x];
        Store(at, Load(at) + Double2 { 2.0, payloads[x] });
    };
#pragma GCC unroll 2
    for (int x = 0; x < r; ++x)
        count(x);
#pragma GCC unroll 2
    for (int x = r + 1; x < n; ++x)
        count(x);

    // S(w) = n T h(w, r) runs on by steps: S(w) = S(w-1) + K(w-1) + payloads at w, where
    // K(w) = A_r(w+1) - A_r(w) - 2 (new beans with t_x <= w) grows by 2 a walker less twice the
    // thresholds at w, and by 2n from r to r+1, where |w - r| turns: that turn goes into the
    // histogram as thresholds at r.
    double const dn = n;
    double const dr = r;
    work.sum = dn + dn * dr - dr * (dr + 1.0) / 2.0 + Sum(work.row, r) + Sum(work.column + r, n - r);
    work.step = r >= 1 ? 2.0 - dn : dn;
    if (r >= 1)
        histogram[2 * r] -= 2.0 * dn - 2.0;
}

void RowSweeper::RunSums(Row& first, Row* second)
{
    int const n = m_positions;
    // Each row's sums are two chains of additions; two rows side by side keep the adder busy.
    // The histograms are left empty for the next rows.
    auto const run = [&](Row& work) {
        double* const histogram = work.histogram.data();
        double* const sums = work.sums.data();
        double sum = work.sum;
        double step = work.step;
        sums[0] = sum;
        for (int w = 1; w < n; ++w) {
            sum += step + histogram[2 * w + 1];
            sums[w] = sum;
            step += 2.0 - histogram[2 * w];
            Store(histogram + 2 * w, Double2 {});
        }
    };
    if (!second) {
        run(first);
        return;
    }
    double* const histogramA = first.histogram.data();
    double* const histogramB = second->histogram.data();
    double* const sumsA = first.sums.data();
    double* const sumsB = second->sums.data();
    double sumA = first.sum;
    double stepA = first.step;
    double sumB = second->sum;
    double stepB = second->step;
    sumsA[0] = sumA;
    sumsB[0] = sumB;
    for (int w = 1; w < n; ++w) {
        sumA += stepA + histogramA[2 * w + 1];
        sumB += stepB + histogramB[2 * w + 1];
        sumsA[w] = sumA;
        sumsB[w] = sumB;
        stepA += 2.0 - histogramA[2 * w];
        stepB += 2.0 - histogramB[2 * w];
        Store(histogramA + 2 * w, Double2 {});
        Store(histogramB + 2 * w, Double2 {});
    }
}

SweepRange RowSweeper::Emit(Row const& work, SweepUpdate update)
{
    int const n = m_positions;
    double const* const row = work.row;
    double const* const sums = work.sums.data();
    double* const out = work.out;
    double* const mirror = work.mirror;
    // The new values and the range of T h - h, two walkers at a time.
    double const perBean = 1.0 / n;
    Double2 lower = Fill<Double2>(std::numeric_limits<double>::infinity());
    Double2 upper = -lower;
    auto const next = [&](int w) {
        Double2 const old = Load(row + w);
        Double2 const difference = Load(sums + w) * perBean - old;
        lower = Min(lower, difference);
        upper = Max(upper, difference);
        Double2 const value = old + update.relaxation * difference - update.shift;
        Store(out + w, value);
        return value;
    };
    int w = 0;
    if (mirror) {
        for (; w + kLanes <= n; w += kLanes) {
            Double2 const value = next(w);
            Store(mirror + (n - kLanes - w), __builtin_shufflevector(value, value, 1, 0));
        }
    } else {
        for (; w + kLanes <= n; w += kLanes)
            next(w);
    }
    SweepRange range { std::min(lower[0], lower[1]), std::max(upper[0], upper[1]) };
    for (; w < n; ++w) {
        double const difference = sums[w] * perBean - row[w];
        range.lower = std::min(range.lower, difference);
        range.upper = std::max(range.upper, difference);
        double const value = row[w] + update.relaxation * difference - update.shift;
        out[w] = value;
        if (mirror)
            mirror[n - 1 - w] = value;
    }
    // The middle row of an odd line is its own mirror: its right half stands for both.
    if (work.selfMirrored) {
        for (int v = 0; v < work.r; ++v)
            out[v] = out[n - 1 - v];
    }
    return range;
}

SweepRange RowSweeper::Sweep(ValueTable const& values, std::int32_t const* table, SweepUpdate update, int begin, int end, bool mirrored, ValueTable& next)
{
    int const n = m_positions;
    auto const at = [n](int row) { return static_cast<std::size_t>(row) * static_cast<std::size_t>(n); };
    SweepRange range;
    for (int first = begin; first < end; first += kSweepBlockRows) {
        int const rows = std::min(kSweepBlockRows, end - first);
        // Columns first..first+rows-1: one cache line from each row of the table, asked for a few
        // rows ahead since the lines lie a row apart.
        double* const columns = m_columns.data();
        for (int x = 0; x < n; ++x) {
            double const* from = values.data() + at(x) + static_cast<std::size_t>(first);
            if (x + kPrefetchRows < n)
                __builtin_prefetch(from + at(kPrefetchRows));
            if (rows == kSweepBlockRows) {
#pragma GCC unroll 8
                for (int k = 0; k < kSweepBlockRows; ++k)
                    columns[at(k) + static_cast<std::size_t>(x)] = from[k];
            } else {
                for (int k = 0; k < rows; ++k)
                    columns[at(k) + static_cast<std::size_t>(x)] = from[k];
            }
        }
        for (int k = 0; k < rows; k += 2) {
            int const pair = std::min(2, rows - k);
            for (int i = 0; i < pair; ++i) {
                Row& work = m_pair[i];
                int const r = first + k + i;
                int const reflected = n - 1 - r;
                work.r = r;
                work.row = values.data() + at(r);
                work.column = columns + at(k + i);
                work.out = next.data() + at(r);
                work.mirror = mirrored && reflected != r ? next.data() + at(reflected) : nullptr;
                work.selfMirrored = mirrored && reflected == r;
                Count(work, table ? table + at(r) : nullptr);
            }
            RunSums(m_pair[0], pair == 2 ? &m_pair[1] : nullptr);
            for (int i = 0; i < pair; ++i)
                range.Include(Emit(m_pair[i], update));
        }
    }
    return range;
}

}
