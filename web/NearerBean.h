#pragma once

#include "solver/BeanChain.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// A pair of beans a < b where a table sends some walkers to the other bean than the nearer one
// (the midpoint rule, the right bean on a tie): the walkers first..last, all strictly between
// the beans. stepsSaved is what the table's choice saves over the nearer bean's, in expected
// steps from then on with the table's own values, for the walker nearest the midpoint (where
// the saving is largest); a table worse than the nearer bean there saves a negative amount.
struct NearerBeanDeparture {
    int a { 0 };
    int b { 0 };
    int threshold { 0 }; // effective: a + 1..b
    int midpoint { 0 };
    int firstWalker { 0 };
    int lastWalker { 0 };
    double stepsSaved { 0.0 };

    int Positions() const { return threshold > midpoint ? threshold - midpoint : midpoint - threshold; }
    // The state that shows it best: the walker with the largest saving.
    int ShownWalker() const { return threshold > midpoint ? firstWalker : lastWalker; }
};

// Every such pair, the largest departures (in positions) first, then the largest savings.
// `values` are the table's relative values, h(walker, remaining) as the solver keeps them.
std::vector<NearerBeanDeparture> FindNearerBeanDepartures(std::int32_t const* table, int positions, ValueTable const& values);

}
