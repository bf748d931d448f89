#pragma once

#include "solver/BeanChain.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvik {

enum class SweepKind {
    Fast,
    Straightforward,
};

// What an observer sees after each sweep.
struct SweepReport {
    int sweeps { 0 };
    // Bounds on the mean steps per bean from this sweep: for the optimum and for the greedy
    // strategy of `values` alike.
    double lower { 0.0 };
    double upper { 0.0 };
    // The values the sweep started from, up to a constant. FillGreedyTable (Sweep.h) turns them
    // into the table that the solve would write if it stopped here.
    ValueTable const* values { nullptr };
};

enum class SweepVerdict {
    Continue,
    Stop,
};

struct IterationOptions {
    int positions { 900 };
    // Stop once the Bellman difference spans less than this: the mean lies within the span.
    double tolerance { 1e-9 };
    int maxIterations { 10000 };
    // Give up once the span has not shrunk for this many sweeps: rounding noise has the last word.
    int stallIterations { 100 };
    SweepKind sweep { SweepKind::Fast };
    // Called as the work goes on with the sweeps so far and the current bounds on the mean.
    std::function<void(int sweeps, double lower, double upper)> progress {};
    // Called after each sweep of value iteration, after `progress`; Stop ends it there,
    // unconverged, with the values and bounds of that sweep (a page's Stop, say).
    std::function<SweepVerdict(SweepReport const&)> observe {};
    // The older form of `observe`, kept for its callers: false from keepGoing stops like Stop;
    // observeValues sees the values the sweep started from.
    std::function<bool(int sweeps, double span)> keepGoing {};
    std::function<void(int sweeps, ValueTable const& values)> observeValues {};
};

// Relative value iteration. The long-run mean steps per bean lies in [lower, upper], the least
// and greatest Bellman difference of the last sweep (for the optimum, and for the greedy
// strategy of `values`, whose sweep is that same sweep). `values` are those that sweep started
// from, relative to state (0, 0).
struct IterationResult {
    bool converged { false };
    int iterations { 0 };
    double lower { 0.0 };
    double upper { 0.0 };
    ValueTable values {};

    double Mean() const { return (lower + upper) / 2.0; }
    double Span() const { return upper - lower; }
};

// Without a table: the optimum. With one: that table's own mean (policy evaluation). From `start`
// when given (positions^2 values), else from zeros.
IterationResult IterateValues(IterationOptions const& options, std::int32_t const* table = nullptr, ValueTable start = {});

struct Solution {
    IterationResult iteration {};
    // positions * positions cells, row-major, symmetric; cell [a][b] is the effective threshold.
    std::vector<std::int32_t> table {};
};

Solution SolveStrategy(IterationOptions const& options);

// A table's own mean to the tolerance: value iteration while its span shrinks quickly enough to
// finish within a few dozen sweeps, else the Poisson solver of Evaluate.h from its values. The
// same figures as value iteration alone, and `iterations` counts the sweeps of both. From `start`
// when given (positions^2 values, a similar table's, say): the nearer they are, the fewer sweeps.
IterationResult EvaluateStrategy(IterationOptions const& options, std::int32_t const* table, ValueTable start = {});

}
