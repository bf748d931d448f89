// The strategy lab's worker: the project's solver, its exact evaluation and the analysis of a
// table, in a WebAssembly module of their own that solver-worker.js runs off the page's thread.
// One table at a time lives here; the page hands it over cell by cell and takes the results back.

#include "web/LabConstants.h"
#include "web/LabSteps.h"
#include "web/NearerBean.h"
#include "web/PairValues.h"
#include "web/StrategyMap.h"

#include "solver/Iterate.h"
#include "solver/SolutionEncoding.h"
#include "solver/Sweep.h"
#include "world/Geometry.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace tarvik;

// Each sweep's bounds, and now and then the map of the strategy so far, go straight to the page.
EM_JS(void, ReportSweep, (int stage, int sweeps, double lower, double upper), {
    Module.onSweep(stage, sweeps, lower, upper);
});
EM_JS(void, ReportMap, (int sweeps, std::uint8_t const* rgba, double range), {
    Module.onMap(sweeps, rgba, range);
});

namespace {

std::size_t CellsOf(int positions)
{
    return static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions);
}
constexpr int kFieldsPerDeparture = 6;

enum Stage {
    StageSolve = 0,
    StageEvaluate = 1,
};

struct Lab {
    // The lab's line length (the scene's to start with) and its table at that length.
    int positions { kPositions };
    std::vector<std::int32_t> table = std::vector<std::int32_t>(CellsOf(kPositions));
    IterationResult result {};
    std::string solution {};
    std::vector<std::int16_t> departureFields {};
    std::vector<float> departureSavings {};
    double departureStates { 0.0 };
    // The table's relative values by pair, for the page's chart of why each red line lies where it does.
    std::vector<double> pairValues {};
};

Lab& TheLab()
{
    static Lab lab;
    return lab;
}

IterationOptions Options(Stage stage)
{
    IterationOptions options;
    options.positions = TheLab().positions;
    options.tolerance = kLabTolerance;
    options.progress = [stage](int sweeps, double lower, double upper) { ReportSweep(stage, sweeps, lower, upper); };
    return options;
}

void KeepDepartures(Lab& lab)
{
    std::vector<NearerBeanDeparture> const found = FindNearerBeanDepartures(lab.table.data(), lab.positions, lab.result.values);
    lab.departureFields.clear();
    lab.departureFields.reserve(found.size() * kFieldsPerDeparture);
    lab.departureSavings.clear();
    lab.departureSavings.reserve(found.size());
    lab.departureStates = 0.0;
    for (NearerBeanDeparture const& departure : found) {
        lab.departureStates += departure.lastWalker - departure.firstWalker + 1;
        for (int field : { departure.a, departure.b, departure.threshold, departure.midpoint, departure.firstWalker, departure.lastWalker })
            lab.departureFields.push_back(static_cast<std::int16_t>(field));
        lab.departureSavings.push_back(static_cast<float>(departure.stepsSaved));
    }
}

}

extern "C" {

// The table the next call works on: positions^2 cells, row-major, filled by the page.
EMSCRIPTEN_KEEPALIVE std::int32_t* lab_table() { return TheLab().table.data(); }
EMSCRIPTEN_KEEPALIVE int lab_positions() { return TheLab().positions; }

// The line length of the calls that follow, kMinPositions..kMaxPositions; returns whether it was
// taken (the table, moved, is then to be filled anew).
EMSCRIPTEN_KEEPALIVE int lab_set_positions(int positions)
{
    if (positions < kMinPositions || positions > kMaxPositions)
        return 0;
    Lab& lab = TheLab();
    lab.positions = positions;
    lab.table.assign(CellsOf(positions), 0);
    return 1;
}

// The table's exact long-run mean steps per bean, as tarvik-strategy evaluate finds it, and the
// pairs where it leaves the nearer bean. Returns whether the bounds closed.
EMSCRIPTEN_KEEPALIVE int lab_evaluate()
{
    Lab& lab = TheLab();
    lab.result = EvaluateStrategy(Options(StageEvaluate), lab.table.data());
    KeepDepartures(lab);
    lab.pairValues.resize(CellsOf(lab.positions));
    FillPairValues(lab.positions, lab.result.values, lab.pairValues.data());
    lab.result.values = {};
    return lab.result.converged;
}

// The optimal table, as tarvik-strategy solve finds and writes it: afterwards lab_table() holds
// it and lab_solution() its solution.txt. The map of the greedy strategy of the moment is
// reported every `mapEvery` sweeps (0: never), but only once `mapGapMs` have passed since the
// start or the last map: each costs a few sweeps' time, and the page shows it only that often.
// Returns whether the bounds closed.
EMSCRIPTEN_KEEPALIVE int lab_solve(int mapEvery, double mapGapMs)
{
    Lab& lab = TheLab();
    IterationOptions options = Options(StageSolve);
    std::vector<std::int32_t> greedy;
    std::vector<std::uint8_t> map;
    if (mapEvery > 0) {
        double lastMap = emscripten_get_now();
        options.observe = [&](SweepReport const& report) {
            if (report.sweeps % mapEvery == 0 && emscripten_get_now() - lastMap >= mapGapMs) {
                greedy.resize(CellsOf(lab.positions));
                map.resize(CellsOf(lab.positions) * 4);
                FillGreedyTable(lab.positions, *report.values, greedy.data());
                ReportMap(report.sweeps, map.data(), FillStrategyMap(greedy.data(), lab.positions, map.data()));
                lastMap = emscripten_get_now();
            }
            // The page's Stop ends the whole worker: a sweep never has to ask.
            return SweepVerdict::Continue;
        };
    }
    // Every sweep is kept for the step by step view (LabSteps.cpp).
    options.observe = RecordingSweeps(options);
    Solution solution = SolveStrategy(options);
    lab.result = std::move(solution.iteration);
    lab.result.values = {};
    lab.table = std::move(solution.table);
    EncodedTable encoded = EncodeStrategyTable(lab.table.data(), lab.positions);
    lab.solution = encoded.status == EncodedTable::NotRepresentable ? std::string {} : std::move(encoded.text);
    return lab.result.converged;
}

EMSCRIPTEN_KEEPALIVE double lab_lower() { return TheLab().result.lower; }
EMSCRIPTEN_KEEPALIVE double lab_upper() { return TheLab().result.upper; }
EMSCRIPTEN_KEEPALIVE int lab_sweeps() { return TheLab().result.iterations; }

EMSCRIPTEN_KEEPALIVE char const* lab_solution() { return TheLab().solution.data(); }
EMSCRIPTEN_KEEPALIVE int lab_solution_length() { return static_cast<int>(TheLab().solution.size()); }

// The departures of the last evaluation: a, b, threshold, midpoint, first and last walker for
// each, the steps saved, and the count of states (a, b, walker) they cover.
EMSCRIPTEN_KEEPALIVE int lab_departures() { return static_cast<int>(TheLab().departureSavings.size()); }
EMSCRIPTEN_KEEPALIVE std::int16_t const* lab_departure_fields() { return TheLab().departureFields.data(); }
EMSCRIPTEN_KEEPALIVE float const* lab_departure_savings() { return TheLab().departureSavings.data(); }
EMSCRIPTEN_KEEPALIVE double lab_departure_states() { return TheLab().departureStates; }

// The last evaluation's values by pair (web/PairValues.h), positions^2 cells at the lab's length, row-major.
EMSCRIPTEN_KEEPALIVE double const* lab_pair_values() { return TheLab().pairValues.data(); }
}
