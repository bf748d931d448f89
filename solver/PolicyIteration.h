#pragma once

#include "solver/Iterate.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvik {

// Policy iteration: evaluate a table exactly, give every pair the threshold that its values call
// cheaper, and repeat until no pair changes. Each round's table is at least as good as the one
// before, and the last one is the optimum, the table value iteration finds.

// One round: the table that was evaluated, its bounds on the mean, and how many pairs a < b the
// improvement then changed (0 in the last round).
struct PolicyRound {
    int round { 0 };
    double lower { 0.0 };
    double upper { 0.0 };
    int sweeps { 0 };
    bool converged { false };
    int improved { 0 };

    double Mean() const { return (lower + upper) / 2.0; }
};

struct PolicyIterationResult {
    // Every round's evaluation converged and the last round changed nothing.
    bool converged { false };
    std::vector<PolicyRound> rounds {};
    // positions * positions cells, effective thresholds, symmetric, diagonal p. Once converged,
    // the greedy table of the last values, ties to the right bean: the table value iteration writes.
    std::vector<std::int32_t> table {};
};

struct PolicyIterationOptions {
    // The evaluation's options (positions, tolerance, progress); its observers are left alone.
    IterationOptions evaluation {};
    int maxRounds { 50 };
    // Called after each round.
    std::function<void(PolicyRound const&)> observe {};
};

// From `start` (positions * positions cells, as a reader keeps them).
PolicyIterationResult IteratePolicies(PolicyIterationOptions const& options, std::int32_t const* start);

// The improvement step alone: `table` takes, for every pair a < b, the threshold that `values`
// (the table's own relative values) call cheaper, unless that saves no walker more than the
// margin below, and the count of pairs changed is returned. Near-ties thus keep their threshold:
// values known only to the evaluation's tolerance cannot send a pair back and forth.
int ImproveTable(int positions, ValueTable const& values, std::int32_t* table);

// A move saves a walker less than this many steps: it is no improvement.
inline constexpr double kImprovementMargin = 1e-7;

}
