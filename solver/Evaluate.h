#pragma once

#include "solver/Iterate.h"

#include <cstdint>

namespace tarvik {

// The long-run mean of a fixed table, by solving the chain's Poisson equation
//     h + g = c + P h,  h(state 0) pinned
// with restarted GMRES. The preconditioner first corrects the values by one number per remaining
// bean, from the chain that the remaining bean alone follows (a dense system of positions
// unknowns), then takes one sweep: a table that keeps one bean waiting for hundreds of beans
// mixes slowly through exactly that bean, which value iteration pays for with thousands of sweeps.
// The result's bounds come from a real sweep of the final values, as with value iteration, and
// `iterations` counts sweeps. The options' sweep kind is not used: the fast sweep is the operator.
IterationResult EvaluatePolicy(IterationOptions const& options, std::int32_t const* table);

// The same from the values and bounds of earlier sweeps (whose count it goes on from).
IterationResult EvaluatePolicy(IterationOptions const& options, std::int32_t const* table, IterationResult start);

}
