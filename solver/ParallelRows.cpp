#include "solver/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <vector>

// WebAssembly without shared memory (which a static server cannot switch on) starts no threads:
// there every block is the calling thread's.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TARVIK_ROW_THREADS 0
#else
#define TARVIK_ROW_THREADS 1
#include <thread>
#endif

namespace tarvik {

namespace {

std::atomic<int> g_limit { 0 };

int Cores()
{
#if TARVIK_ROW_THREADS
    static int const cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return cores;
#else
    return 1;
#endif
}

}

int WorkerCount()
{
    int const limit = g_limit.load(std::memory_order_relaxed);
    return limit > 0 ? std::min(limit, Cores()) : Cores();
}

void LimitWorkers(int count)
{
    g_limit.store(count, std::memory_order_relaxed);
}

void ForEachRowBlock(int rows, int minRowsPerThread, std::function<void(int begin, int end)> const& body)
{
    int const blocks = std::clamp(rows / std::max(1, minRowsPerThread), 1, WorkerCount());
    if (blocks == 1) {
        body(0, rows);
        return;
    }
#if TARVIK_ROW_THREADS
    auto const blockStart = [&](int block) { return static_cast<int>(static_cast<long long>(rows) * block / blocks); };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(blocks - 1));
    for (int block = 1; block < blocks; ++block)
        helpers.emplace_back([&, block] { body(blockStart(block), blockStart(block + 1)); });
    body(0, blockStart(1));
#endif
}

}
