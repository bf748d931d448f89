#pragma once

#include "solver/BeanChain.h"
#include "solver/SweepRows.h"

#include <cstdint>

namespace tarvik {

// One Bellman sweep: out(w, r) is the mean over the new bean x of the steps to the bean the walker
// takes (the eating step included) plus the value of the state that follows. With a table the
// walker follows its cells [lo][hi]; without one it takes the cheaper bean, ties to the right.

// O(N^2): each row from one threshold per new bean and running sums (SweepRows.h).
void SweepFast(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out);

// The sweep as value iteration takes it: next = values + relaxation (T values - values) - shift,
// returning the least and greatest of T values - values. `mirrored`: the values are symmetric
// under reflecting the line, h(w, r) = h(N-1-w, N-1-r); the cheaper bean's sweep keeps that, and so
// does a table's when `mirrorTable` says that it plays the same reflected (IsMirrorTable). Then
// half the rows are computed and reflected into the others.
SweepRange SweepValues(int positions, ValueTable const& values, std::int32_t const* table, SweepUpdate update, bool mirrored, ValueTable& next, bool mirrorTable = false);

// Whether values are symmetric under reflecting the line.
bool IsMirrored(int positions, ValueTable const& values);

// Whether a table plays the same reflected: beans a < b with threshold t become N-1-b < N-1-a,
// where walkers from N-t on take the right bean. The solved table of an even line is, save for
// exact ties; on an odd line a pair around the middle makes its middle walker pick a side.
bool IsMirrorTable(int positions, std::int32_t const* table);

// O(N^3): every state, every new bean, one at a time. The reference the fast sweep is checked against.
void SweepStraightforward(int positions, ValueTable const& values, std::int32_t const* table, ValueTable& out);

// The greedy thresholds for `values` as a full symmetric table (effective values, diagonal p).
void FillGreedyTable(int positions, ValueTable const& values, std::int32_t* table);

}
