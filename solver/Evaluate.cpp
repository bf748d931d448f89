#include "solver/Evaluate.h"
#include "solver/Sweep.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <vector>

namespace tarvik {

namespace {

using VectorMap = Eigen::Map<Eigen::VectorXd>;

// Arnoldi steps between restarts: each costs two sweeps and one more value table of memory.
constexpr int kRestart = 4;
// Rounding in the Arnoldi process stops a cycle's residual from falling much further than this
// below where the cycle started; a restart from the true residual goes on from there.
constexpr double kCycleReduction = 1e-10;
constexpr int kIdleCycles = 3;
// How far below the tolerance a cycle aims the span, judged by its residual's norm.
constexpr double kSpanMargin = 2.0;

VectorMap Map(ValueTable& values)
{
    return { values.data(), static_cast<Eigen::Index>(values.size()) };
}

using ConstRow = Eigen::Map<Eigen::VectorXd const>;

// Steps of the chain's distribution behind the coarse correction's weights, and the share of the
// even spread kept in them.
constexpr int kWeightSteps = 3;
constexpr double kEvenShare = 0.05;

ConstRow RowOf(ValueTable const& table, int positions, int r)
{
    return { table.data() + StateIndex(positions, 0, r), positions };
}

// The table's chain: one sweep is c + P h.
class PolicyChain {
public:
    // `zero` holds 0 for every state; the costs are its sweep, which counts as one more.
    PolicyChain(int positions, std::int32_t const* table, ValueTable const& zero, int sweepsBefore)
        : m_positions(positions)
        , m_table(table)
        , m_sweeps(sweepsBefore)
    {
        Sweep(zero, m_cost);
    }

    std::size_t Size() const { return m_cost.size(); }
    int Sweeps() const { return m_sweeps; }

    void Sweep(ValueTable const& values, ValueTable& out)
    {
        SweepFast(m_positions, values, m_table, out);
        ++m_sweeps;
    }

    // out = A x = (I - P) x + x[0]. With one recurrent class (every state reaches both beans on
    // one position, and those states reach each other) A is nonsingular; A x = c holds the
    // values relative to the state (0, 0) plus the mean, which lands in x[0].
    void Apply(ValueTable const& x, ValueTable& out)
    {
        Sweep(x, out);
        double const pinned = x[0];
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = x[i] - out[i] + m_cost[i] + pinned;
    }

private:
    int m_positions;
    std::int32_t const* m_table;
    ValueTable m_cost {};
    int m_sweeps;
};

// Row r's walkers split by every new bean x != r: visit(x, taking) with `taking` the weight of the
// walkers that take x (and keep r remaining; the rest take r and leave x), from the row's weights.
// Walkers 0..t-1 take the left bean, the others the right one.
template<typename Visit>
void SplitRow(int positions, std::int32_t const* table, int r, double const* weights, std::vector<double>& prefix, Visit const& visit)
{
    auto const n = static_cast<std::size_t>(positions);
    prefix.resize(n + 1);
    prefix[0] = 0.0;
    for (std::size_t w = 0; w < n; ++w)
        prefix[w + 1] = prefix[w] + weights[w];
    double const total = prefix[n];
    for (int x = 0; x < positions; ++x) {
        if (x == r)
            continue;
        int const lo = std::min(r, x);
        int const hi = std::max(r, x);
        double const left = prefix[static_cast<std::size_t>(EffectiveThreshold(table[CellIndex(positions, lo, hi)], lo, hi))];
        visit(x, x < r ? left : total - left);
    }
}

// Where the walker stands while each bean remains, as the chain settles: a few steps of the
// chain's distribution from every state equally likely, each row then scaled to sum to n, with a
// little of the even spread kept (a row that the chain leaves empty keeps only that). While one
// bean remains the walker moves on at every bean eaten, so a few steps settle each row's spread
// even where the remaining bean's own chain is far from settled.
ValueTable RowWeights(int positions, std::int32_t const* table)
{
    auto const n = static_cast<std::size_t>(positions);
    ValueTable mass(n * n, 1.0);
    ValueTable next(n * n);
    std::vector<double> prefix(n + 1);
    double const perBean = 1.0 / positions;
    for (int step = 0; step < kWeightSteps; ++step) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int r = 0; r < positions; ++r) {
            double const* row = mass.data() + StateIndex(positions, 0, r);
            double const total = RowOf(mass, positions, r).sum();
            // With both beans on r every walker goes there and r remains.
            next[StateIndex(positions, r, r)] += total * perBean;
            SplitRow(positions, table, r, row, prefix, [&](int x, double taking) {
                next[StateIndex(positions, x, r)] += taking * perBean;
                next[StateIndex(positions, r, x)] += (total - taking) * perBean;
            });
        }
        std::swap(mass, next);
    }
    for (int r = 0; r < positions; ++r) {
        Eigen::Map<Eigen::VectorXd> row(mass.data() + StateIndex(positions, 0, r), positions);
        double const even = row.sum() / positions;
        row.array() += kEvenShare * even + std::numeric_limits<double>::min();
        row *= positions / row.sum();
    }
    return mass;
}

// A restricted to one value per remaining bean: Pro spreads a value over the bean's walkers, R
// sums them back weighted by where the walker stands (RowWeights), and R A Pro follows the
// remaining bean alone as the chain moves it. It has as many unknowns as positions, built from
// the thresholds in O(N^2) and factorised once.
class CoarseCorrection {
public:
    // Factorised in single precision, twice as fast and half the memory; each solve refines its
    // answer against the matrix in double precision, so that the correction is as good as a
    // double factorisation's (a slowly mixing table's matrix is ill-conditioned enough for a
    // plain single-precision solve to cost GMRES rounds).
    CoarseCorrection(int positions, std::int32_t const* table)
        : m_positions(positions)
        , m_weights(RowWeights(positions, table))
        , m_matrix(Build(positions, table, m_weights))
        , m_factors(m_matrix.cast<float>())
        , m_lu(m_factors)
    {
    }

    // z = Pro (R A Pro)^-1 R v
    void Apply(ValueTable const& v, ValueTable& z) const
    {
        auto const n = static_cast<std::size_t>(m_positions);
        Eigen::VectorXd sums(m_positions);
        for (int r = 0; r < m_positions; ++r)
            sums(r) = RowOf(v, m_positions, r).dot(RowOf(m_weights, m_positions, r));
        Eigen::VectorXd correction = m_lu.solve(sums.cast<float>()).cast<double>();
        for (int step = 0; step < kRefinements; ++step) {
            Eigen::VectorXd const residual = sums - m_matrix * correction;
            correction += m_lu.solve(residual.cast<float>()).cast<double>();
        }
        z.resize(v.size());
        for (int r = 0; r < m_positions; ++r)
            std::fill_n(z.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * n), n, correction(r));
    }

private:
    // Each refinement gains about what single precision holds over the matrix's conditioning.
    static constexpr int kRefinements = 2;

    static Eigen::MatrixXd Build(int positions, std::int32_t const* table, ValueTable const& weights)
    {
        double const n = positions;
        Eigen::MatrixXd coarse = Eigen::MatrixXd::Zero(positions, positions);
        std::vector<double> prefix;
        for (int r = 0; r < positions; ++r) {
            // Counted in walkers / n: with both beans on r every walker goes there and r remains.
            double remains = 1.0;
            SplitRow(positions, table, r, weights.data() + StateIndex(positions, 0, r), prefix, [&](int x, double taking) {
                remains += taking / n;
                coarse(r, x) -= (n - taking) / n;
            });
            coarse(r, r) += n - remains;
            // R (1 x[0]) = n x[0] with x[0] the value of walker 0 before remaining bean 0.
            coarse(r, 0) += n;
        }
        return coarse;
    }

    int m_positions;
    ValueTable m_weights;
    Eigen::MatrixXd m_matrix;
    Eigen::MatrixXf m_factors;
    Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXf>> m_lu;
};

double Dot(ValueTable const& a, ValueTable const& b)
{
    return Eigen::Map<Eigen::VectorXd const>(a.data(), static_cast<Eigen::Index>(a.size())).dot(Eigen::Map<Eigen::VectorXd const>(b.data(), static_cast<Eigen::Index>(b.size())));
}

// Right-preconditioned GMRES with restarts on A x = c. Every value table touched costs its pages'
// first use (several milliseconds each at 900 positions, as much as a sweep), so the basis is
// short and the buffers few: each Arnoldi step writes its image straight into the next basis slot.
// The preconditioned basis tables are kept all the same: the cycle's step is then their sum,
// where preconditioning it again would cost one more sweep every cycle.
class PoissonSolver {
public:
    PoissonSolver(IterationOptions const& options, std::int32_t const* table, ValueTable const& zero, int sweepsBefore)
        : m_options(options)
        , m_chain(options.positions, table, zero, sweepsBefore)
        , m_coarse(options.positions, table)
        , m_basis(kRestart + 1)
        , m_preconditioned(kRestart - 1)
    {
        m_swept.resize(m_chain.Size());
    }

    // From `values`; `spare`, when given, is a value table to use as scratch.
    IterationResult Solve(ValueTable&& values, ValueTable&& spare = {})
    {
        if (spare.size() == m_chain.Size())
            m_work = std::move(spare);
        IterationResult result;
        result.values = std::move(values);
        while (true) {
            double const residual = Measure(result);
            m_lower = result.lower;
            m_upper = result.upper;
            if (m_options.progress)
                m_options.progress(result.iterations, result.lower, result.upper);
            bool const stop = m_options.observe && m_options.observe({ result.iterations, result.lower, result.upper, &result.values }) == SweepVerdict::Stop;
            if (result.Span() < m_options.tolerance) {
                result.converged = true;
                break;
            }
            if (stop)
                break;
            if (m_chain.Sweeps() >= m_options.maxIterations)
                break;
            // Rounding noise has the last word once a few cycles in a row bring nothing.
            if (result.Span() < m_bestSpan) {
                m_bestSpan = result.Span();
                m_idleCycles = 0;
            } else if (++m_idleCycles >= kIdleCycles) {
                break;
            }
            // The span shrinks about as the residual's norm does: a cycle stops once that would
            // bring it well within the tolerance, which the real sweep that follows checks.
            double const enough = residual * m_options.tolerance / (kSpanMargin * result.Span());
            Cycle(result.values, std::max(residual * kCycleReduction, enough));
        }
        return result;
    }

private:
    // One real sweep of the values: the bounds on the mean, and the residual c - A x (in m_swept)
    // with its norm. The span of the residual is that of the bounds, and is at most twice its norm.
    double Measure(IterationResult& result)
    {
        ValueTable const& x = result.values;
        m_chain.Sweep(x, m_swept);
        double lower = std::numeric_limits<double>::infinity();
        double upper = -lower;
        for (std::size_t i = 0; i < x.size(); ++i) {
            double const difference = m_swept[i] - x[i];
            lower = std::min(lower, difference);
            upper = std::max(upper, difference);
            m_swept[i] = difference - x[0];
        }
        result.lower = lower;
        result.upper = upper;
        result.iterations = m_chain.Sweeps();
        return std::sqrt(Dot(m_swept, m_swept));
    }

    // z = M^-1 v: the coarse correction, then one sweep on what it leaves of v. Uses m_swept.
    void Precondition(ValueTable const& v, ValueTable& z)
    {
        m_coarse.Apply(v, z);
        m_chain.Apply(z, m_swept);
        for (std::size_t i = 0; i < v.size(); ++i)
            z[i] += v[i] - m_swept[i];
    }

    // Up to kRestart Arnoldi steps from the residual in m_swept, then x += M^-1 V y.
    void Cycle(ValueTable& x, double goal)
    {
        m_work.resize(x.size());
        double const beta = std::sqrt(Dot(m_swept, m_swept));
        m_basis[0].resize(x.size());
        Map(m_basis[0]) = Map(m_swept) / beta;
        Eigen::MatrixXd triangle = Eigen::MatrixXd::Zero(kRestart, kRestart);
        Eigen::VectorXd cosines(kRestart);
        Eigen::VectorXd sines(kRestart);
        Eigen::VectorXd rhs = Eigen::VectorXd::Zero(kRestart + 1);
        rhs(0) = beta;
        int steps = 0;
        while (steps < kRestart) {
            int const j = steps;
            ValueTable& image = m_basis[static_cast<std::size_t>(j) + 1];
            ValueTable& z = Preconditioned(j);
            Precondition(m_basis[static_cast<std::size_t>(j)], z);
            m_chain.Apply(z, image);
            // Classical Gram-Schmidt twice.
            Eigen::VectorXd column = Eigen::VectorXd::Zero(j + 1);
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i <= j; ++i) {
                    ValueTable const& known = m_basis[static_cast<std::size_t>(i)];
                    double const h = Dot(known, image);
                    Map(image) -= h * Eigen::Map<Eigen::VectorXd const>(known.data(), static_cast<Eigen::Index>(known.size()));
                    column(i) += h;
                }
            }
            double const norm = std::sqrt(Dot(image, image));

            // Keep the Hessenberg matrix triangular with Givens rotations.
            for (int i = 0; i < j; ++i) {
                double const a = column(i);
                double const b = column(i + 1);
                column(i) = cosines(i) * a + sines(i) * b;
                column(i + 1) = -sines(i) * a + cosines(i) * b;
            }
            double const radius = std::hypot(column(j), norm);
            cosines(j) = column(j) / radius;
            sines(j) = norm / radius;
            column(j) = radius;
            triangle.col(j).head(j + 1) = column;
            rhs(j + 1) = -sines(j) * rhs(j);
            rhs(j) *= cosines(j);
            ++steps;
            if (std::abs(rhs(j + 1)) < goal || norm == 0.0 || m_chain.Sweeps() >= m_options.maxIterations)
                break;
            Map(image) /= norm;
            // The bounds move only with the values, at the end of the cycle.
            if (m_options.progress)
                m_options.progress(m_chain.Sweeps(), m_lower, m_upper);
        }
        Eigen::VectorXd const y = triangle.topLeftCorner(steps, steps).triangularView<Eigen::Upper>().solve(rhs.head(steps));
        for (int i = 0; i < steps; ++i)
            Map(x) += y(i) * Map(Preconditioned(i));
    }

    // M^-1 of basis table j, kept for the cycle's step: x += M^-1 V y = sum y_j M^-1 v_j.
    ValueTable& Preconditioned(int j)
    {
        ValueTable& z = j == 0 ? m_work : m_preconditioned[static_cast<std::size_t>(j) - 1];
        z.resize(m_chain.Size());
        return z;
    }

    IterationOptions const& m_options;
    PolicyChain m_chain;
    CoarseCorrection const m_coarse;
    std::vector<ValueTable> m_basis;
    std::vector<ValueTable> m_preconditioned;
    ValueTable m_swept {};
    ValueTable m_work {};
    double m_bestSpan { std::numeric_limits<double>::infinity() };
    int m_idleCycles { 0 };
    double m_lower { 0.0 };
    double m_upper { 0.0 };
};

}

IterationResult EvaluatePolicy(IterationOptions const& options, std::int32_t const* table)
{
    // The values start at 0, which is also where the chain's costs are swept from.
    ValueTable values(static_cast<std::size_t>(options.positions) * static_cast<std::size_t>(options.positions), 0.0);
    PoissonSolver solver(options, table, values, 0);
    return solver.Solve(std::move(values));
}

IterationResult EvaluatePolicy(IterationOptions const& options, std::int32_t const* table, IterationResult start)
{
    // Value iteration keeps the values relative to state 0; the solver's unknowns hold the mean
    // there. The costs are swept from zeros in the buffer that the solver then fills itself.
    ValueTable zero(start.values.size(), 0.0);
    PoissonSolver solver(options, table, zero, start.iterations);
    for (double& value : start.values)
        value += start.Mean();
    return solver.Solve(std::move(start.values), std::move(zero));
}

}
