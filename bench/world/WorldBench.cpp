/*
 * Measures how long a strategy table takes to load and what one walk tick costs. The load is timed
 * whole through World, then as the bare reader once for each decoder, and beside these stand two
 * floors: reading the file's bytes and writing the table's cells. The benchmarks that read a file
 * share one generated solution file, made the first time one of them asks for it.
 */
#include "tests/support/SolutionLines.h"
#include "world/BandDecoder.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarvik;

namespace {

// A complete 899-line solution file (the midpoint rule) in a scratch folder that is the current
// directory while the benchmarks run.
class SolutionFileFolder {
public:
    SolutionFileFolder()
    {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a
        // modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        std::ofstream(m_path / kSolutionFile, std::ios::binary) << test::JoinLines(test::MidpointLines(), "\n");
    }
    ~SolutionFileFolder() { std::filesystem::remove_all(m_path); }

    std::string File() const { return (m_path / kSolutionFile).string(); }

private:
    std::filesystem::path m_path;
};

SolutionFileFolder const& Folder()
{
    // Built on the first call and removed at normal exit, so a run filtered to the fill or walk
    // benchmarks makes no folder.
    static SolutionFileFolder folder;
    return folder;
}

void BM_LoadStrategyTable(benchmark::State& state)
{
    // World holds the table within itself, which makes it large for a stack frame.
    auto world = std::make_unique<World>();
    std::string const file = Folder().File();
    for (auto _ : state) {
        world->LoadStrategyTable({}, file.c_str());
        benchmark::DoNotOptimize(world->m_threshold[899][0]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_LoadStrategyTable)->Unit(benchmark::kMicrosecond);

// The reader alone with each way of decoding that this machine has; the first is the one above.
void ReadWithDecoder(benchmark::State& state, BandDecoder const& decoder)
{
    auto world = std::make_unique<World>();
    std::string const file = Folder().File();
    for (auto _ : state) {
        // Opening and closing are timed here and in BM_ReadFileBytes alike, so the difference
        // between the two is the decoding.
        std::FILE* in = std::fopen(file.c_str(), "rb");
        benchmark::DoNotOptimize(ReadStrategyTable(in, world->Table(), kPositions, decoder));
        std::fclose(in);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
// The decoders are known only at run time, which the BENCHMARK macro cannot loop over.
// Initialising this constant registers them before main starts.
[[maybe_unused]] bool const kDecodersRegistered = [] {
    for (BandDecoder const& decoder : BandDecoders())
        benchmark::RegisterBenchmark(("BM_ReadStrategyTable/" + std::string(decoder.name)).c_str(), ReadWithDecoder, decoder)->Unit(benchmark::kMicrosecond);
    return true;
}();

// The floor: the same bytes read into memory, nothing decoded.
void BM_ReadFileBytes(benchmark::State& state)
{
    std::string const file = Folder().File();
    auto const size = std::filesystem::file_size(file);
    std::vector<char> bytes(size);
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMicrosecond);

// The other half of the floor: every cell of the table written once.
void BM_FillTable(benchmark::State& state)
{
    auto world = std::make_unique<World>();
    std::int32_t value = 0;
    for (auto _ : state) {
        // The value changes on each pass, so no fill repeats the stores of the one before.
        std::fill_n(world->Table(), kPositions * kPositions, ++value);
        benchmark::ClobberMemory();
    }
    // These are bytes of the table in memory, not of the file; compare times, not rates, with the
    // reading benchmarks.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sizeof world->m_threshold));
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMicrosecond);

void BM_WalkTickFullSpeed(benchmark::State& state)
{
    // Set up once, outside the loop: each tick goes on from the state the last one left, and the
    // fixed seed starts every run alike.
    auto world = std::make_unique<World>();
    FillMidpoint(world->Table(), kPositions);
    world->SeedGenerator(1);
    world->m_beanA = 100;
    world->m_beanB = 800;
    world->m_walker = 400;
    world->m_speed = kMaxSpeed;
    world->m_mode = ModePlaying;
    for (auto _ : state)
        benchmark::DoNotOptimize(world->WalkTick());
    // A tick counts as kMaxSpeed items, so the reported rate is not ticks per second.
    state.SetItemsProcessed(state.iterations() * kMaxSpeed);
}
BENCHMARK(BM_WalkTickFullSpeed);

}
