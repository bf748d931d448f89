#include "web/PairValues.h"

namespace tarvik {

void FillPairValues(int positions, ValueTable const& values, double* pairValues)
{
    // The solver keeps h(walker, remaining) at [remaining][walker]: the pair's view is its transpose.
    for (int a = 0; a < positions; ++a) {
        for (int b = 0; b < positions; ++b)
            pairValues[CellIndex(positions, a, b)] = values[StateIndex(positions, a, b)];
    }
}

}
