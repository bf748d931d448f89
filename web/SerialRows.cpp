// The solver's rows on the one thread a page's worker has: WebAssembly without shared memory
// (which a static server cannot switch on) starts no threads.

#include "solver/ParallelRows.h"

namespace tarvik {

void ForEachRowBlock(int rows, int, std::function<void(int begin, int end)> const& body)
{
    body(0, rows);
}

int WorkerCount()
{
    return 1;
}

void LimitWorkers(int)
{
}

}
