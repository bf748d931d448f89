/*
 * Builds solver test options from three settings, leaving every other field at its default.
 */
#pragma once

#include "solver/Iterate.h"

namespace tarvik::test {

inline IterationOptions IterationOptionsFor(int positions, double tolerance, SweepKind sweep)
{
    IterationOptions options;
    options.positions = positions;
    options.tolerance = tolerance;
    options.sweep = sweep;
    return options;
}

}
