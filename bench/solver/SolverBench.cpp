#include "solver/Iterate.h"
#include "solver/ParallelRows.h"
#include "solver/PolicyIteration.h"
#include "solver/Sweep.h"
#include "solver/SweepHistory.h"
#include "world/StrategyTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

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

// The fast sweep on one core, beside BM_SweepFast on all of them.
void BM_SweepFastOneCore(benchmark::State& state)
{
    LimitWorkers(1);
    BM_SweepFast(state);
    LimitWorkers(0);
}

// The sweep that the solve takes: half the rows, reflected into the others.
void BM_SweepMirroredOneCore(benchmark::State& state)
{
    LimitWorkers(1);
    auto const positions = static_cast<int>(state.range(0));
    ValueTable const& values = WarmValues(positions);
    ValueTable out;
    for (auto _ : state) {
        SweepValues(positions, values, nullptr, {}, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["positions"] = positions;
    LimitWorkers(0);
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

// A full solve on one core, as in a page's worker.
void BM_SolveOneCore(benchmark::State& state)
{
    LimitWorkers(1);
    BM_Solve(state);
    LimitWorkers(0);
}

// The solve as the lab's worker runs it: every sweep's strategy kept for the step by step view.
void BM_SolveKeepingSweeps(benchmark::State& state)
{
    IterationOptions options;
    options.positions = static_cast<int>(state.range(0));
    std::size_t kept = 0;
    for (auto _ : state) {
        SweepHistory history(options.positions);
        options.observe = history.Observer();
        Solution const solution = SolveStrategy(options);
        kept = history.KeptBytes();
        benchmark::DoNotOptimize(solution.table.data());
    }
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
}

// A sweep's values computed again for the step shown: the solve's sweeps up to the last one.
void BM_ValuesAtTheLastSweep(benchmark::State& state)
{
    IterationOptions options;
    options.positions = static_cast<int>(state.range(0));
    int const sweeps = SolveStrategy(options).iteration.iterations;
    for (auto _ : state) {
        IterationResult const values = ValuesAtSweep(options, sweeps);
        benchmark::DoNotOptimize(values.values.data());
    }
    state.counters["sweeps"] = sweeps;
}

// Tables that the evaluation benchmarks use, at the world's size.
enum class TableKind {
    Optimum,
    AlwaysRight,
    ThresholdOnTheLeftBean,
    RandomDigits,
    NulBytes,
    Midpoint,
    AlwaysLeft,
    RandomThresholds,
    // The tables that policy iteration from the midpoint rule evaluates in its second and third
    // rounds: what the lab's step view asks for round after round.
    SecondPolicyRound,
    ThirdPolicyRound,
};

char const* KindName(TableKind kind)
{
    switch (kind) {
    case TableKind::Optimum:
        return "optimum";
    case TableKind::AlwaysRight:
        return "always-right";
    case TableKind::ThresholdOnTheLeftBean:
        return "left-threshold";
    case TableKind::RandomDigits:
        return "random-digits";
    case TableKind::Midpoint:
        return "midpoint";
    case TableKind::AlwaysLeft:
        return "always-left";
    case TableKind::RandomThresholds:
        return "random-thresholds";
    case TableKind::SecondPolicyRound:
        return "policy-round-2";
    case TableKind::ThirdPolicyRound:
        return "policy-round-3";
    case TableKind::NulBytes:
        break;
    }
    return "nul-bytes";
}

// The table as the world's reader decodes the file a user would write for it.
std::vector<std::int32_t> const& TableOf(TableKind kind)
{
    static std::map<TableKind, std::vector<std::int32_t>> cache;
    auto [entry, inserted] = cache.try_emplace(kind);
    if (!inserted)
        return entry->second;
    constexpr int kWorld = 900;
    std::vector<std::int32_t>& table = entry->second;
    if (kind == TableKind::Optimum) {
        IterationOptions options;
        options.positions = kWorld;
        table = SolveStrategy(options).table;
        return table;
    }
    table.resize(static_cast<std::size_t>(kWorld) * kWorld);
    if (kind == TableKind::Midpoint) {
        FillMidpoint(table.data(), kWorld);
        return table;
    }
    if (kind == TableKind::AlwaysLeft || kind == TableKind::RandomThresholds) {
        std::mt19937 random(2);
        for (int a = 0; a < kWorld; ++a) {
            table[static_cast<std::size_t>(a) * kWorld + a] = a;
            for (int b = a + 1; b < kWorld; ++b) {
                std::int32_t const t = kind == TableKind::AlwaysLeft ? kWorld - 1 : std::uniform_int_distribution<std::int32_t>(a + 1, b)(random);
                table[static_cast<std::size_t>(a) * kWorld + b] = t;
                table[static_cast<std::size_t>(b) * kWorld + a] = t;
            }
        }
        return table;
    }
    if (kind == TableKind::SecondPolicyRound || kind == TableKind::ThirdPolicyRound) {
        FillMidpoint(table.data(), kWorld);
        IterationOptions options;
        options.positions = kWorld;
        int const rounds = kind == TableKind::SecondPolicyRound ? 1 : 2;
        for (int round = 0; round < rounds; ++round)
            ImproveTable(kWorld, EvaluateStrategy(options, table.data()).values, table.data());
        return table;
    }
    // A corrupt file the reader accepts: NUL bytes only, no line ends, so that each row's read
    // takes kWorld - 1 of them.
    std::string bytes = kind == TableKind::NulBytes ? std::string(static_cast<std::size_t>(kWorld) * kWorld, '\0') : std::string();
    std::mt19937 random(1);
    for (int j = 1; j < kWorld && kind != TableKind::NulBytes; ++j) {
        for (int k = 0; k < j; ++k) {
            switch (kind) {
            case TableKind::AlwaysRight:
                bytes += '0';
                break;
            case TableKind::ThresholdOnTheLeftBean:
                bytes += k == 0 ? '0' : '1';
                break;
            case TableKind::RandomDigits:
                bytes += static_cast<char>('0' + random() % 10);
                break;
            default:
                break;
            }
        }
        bytes += '\n';
    }
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    ReadStrategyTable(file, table.data(), kWorld);
    std::fclose(file);
    return table;
}

template<typename Evaluate>
void RunEvaluation(benchmark::State& state, Evaluate evaluate)
{
    auto const kind = static_cast<TableKind>(state.range(0));
    std::vector<std::int32_t> const& table = TableOf(kind);
    IterationOptions options;
    options.positions = 900;
    options.tolerance = 1e-9;
    IterationResult result;
    for (auto _ : state) {
        result = evaluate(options, table.data());
        benchmark::DoNotOptimize(result.lower);
    }
    state.SetLabel(KindName(kind));
    state.counters["sweeps"] = result.iterations;
    state.counters["converged"] = result.converged ? 1 : 0;
}

// What `evaluate` does: value iteration while it converges quickly, then the Poisson solver.
void BM_EvaluateStrategy(benchmark::State& state)
{
    RunEvaluation(state, [](IterationOptions const& options, std::int32_t const* table) { return EvaluateStrategy(options, table); });
}

// The straightforward way: relative value iteration until the bounds meet.
void BM_EvaluateByValueIteration(benchmark::State& state)
{
    RunEvaluation(state, [](IterationOptions const& options, std::int32_t const* table) { return IterateValues(options, table); });
}

// Policy iteration to the optimum, each round an exact evaluation: from the optimum itself (one
// round, arg 0) and from the midpoint rule (arg 1).
void BM_PolicyIteration(benchmark::State& state)
{
    constexpr int kWorld = 900;
    bool const fromMidpoint = state.range(0) == 1;
    std::vector<std::int32_t> start = TableOf(TableKind::Optimum);
    if (fromMidpoint)
        FillMidpoint(start.data(), kWorld);
    PolicyIterationOptions options;
    options.evaluation.positions = kWorld;
    PolicyIterationResult result;
    for (auto _ : state) {
        result = IteratePolicies(options, start.data());
        benchmark::DoNotOptimize(result.table.data());
    }
    state.SetLabel(fromMidpoint ? "from the midpoint rule" : "from the optimum");
    state.counters["rounds"] = static_cast<double>(result.rounds.size());
}

void AllTables(benchmark::internal::Benchmark* benchmark)
{
    for (TableKind kind : { TableKind::Optimum, TableKind::Midpoint, TableKind::AlwaysRight, TableKind::AlwaysLeft, TableKind::ThresholdOnTheLeftBean, TableKind::RandomDigits, TableKind::RandomThresholds, TableKind::NulBytes, TableKind::SecondPolicyRound, TableKind::ThirdPolicyRound })
        benchmark->Arg(static_cast<int>(kind));
}

// The evaluations, the solve and policy iteration count the CPU time of every thread that works
// on them, which a busy machine stretches far less than the time on the clock.
BENCHMARK(BM_EvaluateStrategy)->Apply(AllTables)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
// Thousands of sweeps on the slow tables (tens of seconds each): one run of each.
BENCHMARK(BM_EvaluateByValueIteration)->Arg(static_cast<int>(TableKind::Optimum))->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EvaluateByValueIteration)
    ->DenseRange(static_cast<int>(TableKind::AlwaysRight), static_cast<int>(TableKind::NulBytes))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

// Scaling of the fast sweep: about 4x per doubling of the line.
BENCHMARK(BM_SweepFast)->Arg(225)->Arg(450)->Arg(900)->Arg(1800)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SweepFastOneCore)->Arg(900)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
// The O(N^3) baseline: 0.73e9 terms a sweep at 900, so few runs.
BENCHMARK(BM_SweepStraightforward)->Arg(225)->Arg(450)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SweepStraightforward)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SweepMirroredOneCore)->Arg(900)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
// A full solve to 1e-9 at the world's size.
BENCHMARK(BM_Solve)->Arg(900)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SolveKeepingSweeps)->Arg(900)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ValuesAtTheLastSweep)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PolicyIteration)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SolveOneCore)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

}
}
