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

// Each thread takes about this many chunks of a sweep, none smaller than kMinChunkRows rows.
constexpr int kChunksPerWorker = 16;
constexpr int kMinChunkRows = 8;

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
    int const workers = std::clamp(rows / std::max(1, minRowsPerThread), 1, WorkerCount());
    if (workers == 1) {
        body(0, rows);
        return;
    }
#if TARVIK_ROW_THREADS
    // Small chunks taken as the threads free up, not one fixed block each: a thread whose core is
    // busy with another program takes fewer, and the others finish its share, so that two threads
    // are never slower than one.
    int const chunk = std::max(kMinChunkRows, rows / (workers * kChunksPerWorker));
    std::atomic<int> next { 0 };
    auto const work = [&] {
        for (int begin = next.fetch_add(chunk); begin < rows; begin = next.fetch_add(chunk))
            body(begin, std::min(rows, begin + chunk));
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(workers - 1));
    for (int helper = 1; helper < workers; ++helper)
        helpers.emplace_back(work);
    work();
#endif
}

}
