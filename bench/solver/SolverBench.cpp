#include "solver/Iterate.h"
#include "solver/Sweep.h"

#include <benchmark/benchmark.h>

#include <map>

namespace tarvik {
namespace {

// Values after a few sweeps: thresholds where a real solve has them, at a fraction of its cost.
ValueTable const& WarmValues(int positions)
{
    static std::map<int, ValueTable> cache;
    auto [entry, inserted] = cache.try_emplace(positions);
    if (inserted) {
        IterationOptions options;
        options.positions = positions;
        options.maxIterations = 8;
        entry->second = IterateValues(options).values;
    }
    return entry->second;
}

void BM_SweepFast(benchmark::State& state)
{
    auto const positions = static_cast<int>(state.range(0));
    ValueTable const& values = WarmValues(positions);
    ValueTable out;
    for (auto _ : state) {
        SweepFast(positions, values, nullptr, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["positions"] = positions;
}

void BM_SweepStraightforward(benchmark::State& state)
{
    auto const positions = static_cast<int>(state.range(0));
    ValueTable const& values = WarmValues(positions);
    ValueTable out;
    for (auto _ : state) {
        SweepStraightforward(positions, values, nullptr, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["positions"] = positions;
}

void BM_Solve(benchmark::State& state)
{
    IterationOptions options;
    options.positions = static_cast<int>(state.range(0));
    options.tolerance = 1e-9;
    int iterations = 0;
    for (auto _ : state) {
        Solution const solution = SolveStrategy(options);
        iterations = solution.iteration.iterations;
        benchmark::DoNotOptimize(solution.table.data());
    }
    state.counters["sweeps"] = iterations;
}

// Scaling of the fast sweep: about 4x per doubling of the line.
BENCHMARK(BM_SweepFast)->Arg(225)->Arg(450)->Arg(900)->Arg(1800)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
// The O(N^3) baseline: 0.73e9 terms a sweep at 900, so few runs.
BENCHMARK(BM_SweepStraightforward)->Arg(225)->Arg(450)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SweepStraightforward)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
// A full solve to 1e-9 at the world's size.
BENCHMARK(BM_Solve)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

}
}
