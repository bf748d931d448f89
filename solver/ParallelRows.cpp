#include "solver/ParallelRows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace tarvik {

int WorkerCount()
{
    static int const count = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return count;
}

void ForEachRowBlock(int rows, int minRowsPerThread, std::function<void(int begin, int end)> const& body)
{
    int const blocks = std::clamp(rows / std::max(1, minRowsPerThread), 1, WorkerCount());
    if (blocks == 1) {
        body(0, rows);
        return;
    }
    auto const blockStart = [&](int block) { return static_cast<int>(static_cast<long long>(rows) * block / blocks); };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(blocks - 1));
    for (int block = 1; block < blocks; ++block)
        helpers.emplace_back([&, block] { body(blockStart(block), blockStart(block + 1)); });
    body(0, blockStart(1));
}

}
