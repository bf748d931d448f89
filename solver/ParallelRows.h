#pragma once

#include <functional>

namespace tarvik {

// Runs body(begin, end) over the rows [0, rows), split into one block per core. Rows must be
// independent. Fewer rows than `minRowsPerThread` per core stay on the calling thread, where a
// thread's start would cost more than it saves.
void ForEachRowBlock(int rows, int minRowsPerThread, std::function<void(int begin, int end)> const& body);

// The cores the blocks are spread over (at least 1).
int WorkerCount();

// At most `count` blocks from now on (0 lifts the limit): for measuring what the cores bring.
void LimitWorkers(int count);

}
