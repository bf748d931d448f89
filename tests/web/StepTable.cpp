// Prints the solver's strategy after a given number of sweeps of a solve, as the browser tests
// compare the step by step view with it: the values that sweep started from, computed by the
// solver again, and their greedy table, one row of thresholds per line.
// Usage: step_table POSITIONS SWEEP

#include "solver/Iterate.h"
#include "solver/Sweep.h"
#include "solver/SweepHistory.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s POSITIONS SWEEP\n", argv[0]);
        return 2;
    }
    int const positions = std::atoi(argv[1]);
    int const sweep = std::atoi(argv[2]);
    if (positions < tarvik::kMinPositions || positions > tarvik::kMaxPositions || sweep < 1) {
        std::fprintf(stderr, "%s: POSITIONS %d..%d, SWEEP from 1\n", argv[0], tarvik::kMinPositions, tarvik::kMaxPositions);
        return 2;
    }
    tarvik::IterationOptions options;
    options.positions = positions;
    tarvik::IterationResult const values = tarvik::ValuesAtSweep(options, sweep);
    if (values.iterations != sweep) {
        std::fprintf(stderr, "%s: the solve ends after %d sweeps\n", argv[0], values.iterations);
        return 1;
    }
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    tarvik::FillGreedyTable(positions, values.values, table.data());
    for (int a = 0; a < positions; ++a) {
        for (int b = 0; b < positions; ++b)
            std::printf(b + 1 < positions ? "%d " : "%d\n", table[tarvik::CellIndex(positions, a, b)]);
    }
    return 0;
}
