// The strategy lab's worker, for the race: both worlds far ahead (FastForward.h), and the midpoint
// rule's exact mean to set beside the difference they measure.

#include "web/FastForward.h"
#include "web/LabConstants.h"

#include "solver/Iterate.h"
#include "world/Geometry.h"
#include "world/StrategyTable.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

using namespace tarvik;

namespace {

struct RaceJob {
    std::vector<std::int32_t> table = std::vector<std::int32_t>(static_cast<std::size_t>(kPositions) * kPositions);
    FastForwardResult result {};
    double midpointMean { 0.0 };
    double midpointLower { 0.0 };
    double midpointUpper { 0.0 };
};

RaceJob& TheJob()
{
    static RaceJob job;
    return job;
}

}

extern "C" {

// The race's table in use, kPositions^2 cells, filled by the page.
EMSCRIPTEN_KEEPALIVE std::int32_t* lab_race_table() { return TheJob().table.data(); }

EMSCRIPTEN_KEEPALIVE void lab_fast_forward(unsigned seed, double beans)
{
    RaceJob& job = TheJob();
    job.result = FastForwardRace(seed, static_cast<std::int64_t>(beans), job.table.data());
}

EMSCRIPTEN_KEEPALIVE double lab_fast_forward_beans(int lane)
{
    LaneCounts const& counts = lane == 0 ? TheJob().result.table : TheJob().result.midpoint;
    return static_cast<double>(counts.beans);
}
EMSCRIPTEN_KEEPALIVE double lab_fast_forward_steps(int lane)
{
    LaneCounts const& counts = lane == 0 ? TheJob().result.table : TheJob().result.midpoint;
    return static_cast<double>(counts.steps);
}
EMSCRIPTEN_KEEPALIVE double lab_difference_mean() { return TheJob().result.difference.mean; }
EMSCRIPTEN_KEEPALIVE double lab_difference_lower() { return TheJob().result.difference.lower; }
EMSCRIPTEN_KEEPALIVE double lab_difference_upper() { return TheJob().result.difference.upper; }
EMSCRIPTEN_KEEPALIVE int lab_difference_batches() { return TheJob().result.difference.batches; }
EMSCRIPTEN_KEEPALIVE double lab_difference_plain_half_width() { return TheJob().result.difference.plainHalfWidth; }
EMSCRIPTEN_KEEPALIVE double lab_difference_lag_one() { return TheJob().result.difference.lagOneCorrelation; }

// The midpoint rule's exact mean on the race's line, evaluated once per worker.
EMSCRIPTEN_KEEPALIVE double lab_midpoint_mean()
{
    RaceJob& job = TheJob();
    if (job.midpointMean == 0.0) {
        std::vector<std::int32_t> midpoint(static_cast<std::size_t>(kPositions) * kPositions);
        FillMidpoint(midpoint.data(), kPositions);
        IterationOptions options;
        options.positions = kPositions;
        options.tolerance = kLabTolerance;
        IterationResult const result = EvaluateStrategy(options, midpoint.data());
        job.midpointLower = result.lower;
        job.midpointUpper = result.upper;
        job.midpointMean = result.Mean();
    }
    return job.midpointMean;
}
// The race table's own exact mean, for a table the page has no figures for.
EMSCRIPTEN_KEEPALIVE double lab_race_table_mean()
{
    IterationOptions options;
    options.positions = kPositions;
    options.tolerance = kLabTolerance;
    return EvaluateStrategy(options, TheJob().table.data()).Mean();
}

EMSCRIPTEN_KEEPALIVE double lab_midpoint_lower() { return TheJob().midpointLower; }
EMSCRIPTEN_KEEPALIVE double lab_midpoint_upper() { return TheJob().midpointUpper; }
}
