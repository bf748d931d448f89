#pragma once

#include "solver/BeanChain.h"

#include <cstdint>

namespace tarvik {

// One Bellman sweep: out(w, r) is the mean over the new bean x of the steps to the bean the walker
// takes (the eating step included) plus the value of the state that follows. With a table the
// walker follows its cells [lo][hi]; without one it takes the cheaper bean, ties to the right.

// O(N^2): each pair (r, x) adds a piecewise linear function of w to row r through difference arrays.
void SweepFast(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out);

// O(N^3): every state, every new bean, one at a time. The reference the fast sweep is checked against.
void SweepStraightforward(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out);

// The greedy thresholds for `values` as a full symmetric table (effective values, diagonal p).
void FillGreedyTable(int positions, ValueTable const& values, std::int32_t* table);

}
