#pragma once

#include "solver/Iterate.h"
#include "solver/SweepHistory.h"

namespace tarvik {

// The worker's record of its last solve, for the step by step view: a fresh one for the solve with
// these options (so that a sweep's values can be computed again exactly), and an observer that
// records every sweep and then asks the options' own observer, if any. Unless the page asked for
// the sweeps (lab_keep_sweeps), the last solve's are dropped and the options' observer stays.
std::function<SweepVerdict(SweepReport const&)> RecordingSweeps(IterationOptions const& options);

}
