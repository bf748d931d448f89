#pragma once

#include "solver/BeanChain.h"

#include <cstdint>

namespace tarvik {

// The values that place a pair's red line, laid out as the table is: cell [a][b] holds the
// expected steps still to come (relative to the solver's reference state) for a walker standing
// on bean a just eaten, with bean b waiting, under the strategy whose relative values `values`
// are. A walker at w heading for a expects |w - a| + [a][b] steps, heading for b |w - b| + [b][a];
// the two cross half the difference [b][a] - [a][b] away from the midpoint.
void FillPairValues(int positions, ValueTable const& values, double* pairValues);

}
