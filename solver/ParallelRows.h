#pragma once

#include <functional>

namespace tarvik {

// Runs body(begin, end) over the rows [0, rows) on one thread per core (the caller and helper
// threads kept for the process's life), each taking the next small chunk of rows as it frees up
// (so body runs many times, on any thread, in any order); it returns once every row is done.
// Rows must be independent; runs from several threads at once take turns. Fewer rows than `minRowsPerThread` per core stay on the calling thread in one
// call, where a thread's start would cost more than it saves.
void ForEachRowBlock(int rows, int minRowsPerThread, std::function<void(int begin, int end)> const& body);

// The cores the blocks are spread over (at least 1).
int WorkerCount();

// At most `count` blocks from now on (0 lifts the limit): for measuring what the cores bring.
void LimitWorkers(int count);

}
