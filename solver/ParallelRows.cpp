#include "solver/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

// WebAssembly without shared memory (which a static server cannot switch on) starts no threads:
// there every block is the calling thread's.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TARVIK_ROW_THREADS 0
#else
#define TARVIK_ROW_THREADS 1
#include <condition_variable>
#include <mutex>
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

#if TARVIK_ROW_THREADS

using RowBody = std::function<void(int begin, int end)>;

// Helper threads kept for the life of the process, woken for each run. The calling thread works
// too and waits only for the chunks that were taken: a helper that its core keeps from running
// takes nothing and holds nothing up, so a run is never slower than the calling thread alone
// would be (but for a chunk that a helper took and then lost its core over).
class RowPool {
public:
    static RowPool& Instance()
    {
        static RowPool pool;
        return pool;
    }

    ~RowPool()
    {
        {
            std::lock_guard const lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    void Run(int rows, int chunk, int helpers, RowBody const& body)
    {
        std::lock_guard const running(m_running);
        std::uint32_t generation = 0;
        {
            std::lock_guard const lock(m_mutex);
            generation = ++m_generation;
            m_body = &body;
            m_rows = rows;
            m_chunk = chunk;
            m_helpers = helpers;
            m_remaining.store(rows);
            m_next.store(static_cast<std::uint64_t>(generation) << 32);
            while (static_cast<int>(m_threads.size()) < helpers) {
                int const index = static_cast<int>(m_threads.size());
                m_threads.emplace_back([this, index] { Serve(index); });
            }
        }
        m_wake.notify_all();
        Work(generation, body, rows, chunk);
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_remaining.load() == 0; });
    }

private:
    RowPool() = default;

    // Takes chunks of the run `generation` until none is left; a later run's chunks are not its.
    void Work(std::uint32_t generation, RowBody const& body, int rows, int chunk)
    {
        std::uint64_t next = m_next.load();
        while (true) {
            if (static_cast<std::uint32_t>(next >> 32) != generation)
                return;
            int const begin = static_cast<int>(next & 0xFFFFFFFFu);
            if (begin >= rows)
                return;
            if (!m_next.compare_exchange_weak(next, next + static_cast<std::uint64_t>(chunk)))
                continue;
            int const end = std::min(rows, begin + chunk);
            body(begin, end);
            if (m_remaining.fetch_sub(end - begin) == end - begin) {
                std::lock_guard const lock(m_mutex);
                m_done.notify_all();
            }
            next = m_next.load();
        }
    }

    void Serve(int index)
    {
        std::uint32_t seen = 0;
        while (true) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            if (index >= m_helpers)
                continue;
            RowBody const* body = m_body;
            int const rows = m_rows;
            int const chunk = m_chunk;
            lock.unlock();
            Work(seen, *body, rows, chunk);
        }
    }

    std::mutex m_running;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    bool m_stop { false };
    // The current run, valid while m_generation is its number.
    std::uint32_t m_generation { 0 };
    RowBody const* m_body { nullptr };
    int m_rows { 0 };
    int m_chunk { 0 };
    int m_helpers { 0 };
    // The run's number in the high half, its next row in the low half: a chunk is taken only
    // from the run it belongs to.
    std::atomic<std::uint64_t> m_next { 0 };
    std::atomic<int> m_remaining { 0 };
};

#endif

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
    // busy with another program takes fewer, and the others finish its share.
    int const chunk = std::max(kMinChunkRows, rows / (workers * kChunksPerWorker));
    RowPool::Instance().Run(rows, chunk, workers - 1, body);
#endif
}

}
