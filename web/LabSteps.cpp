// The step by step view's side of the lab's worker: the sweeps of the last solve, each one's
// strategy map with the pairs it changed, its values and its bounds; and policy iteration from
// the table in use to the optimum, round by round.

#include "web/LabSteps.h"
#include "web/StepMaps.h"

#include "solver/DepartureColour.h"
#include "solver/PolicyIteration.h"
#include "solver/SolutionEncoding.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace tarvik;

EM_JS(void, ReportRound, (int round, int improved, double lower, double upper, int sweeps), {
    Module.onRound(round, improved, lower, upper, sweeps);
});

// The table the lab's other jobs work on (LabWorker.cpp).
extern "C" std::int32_t* lab_table();
extern "C" int lab_positions();

namespace {

struct Steps {
    // Whether the next solve keeps its sweeps: recording costs about as much again as the solve's
    // own sweeps, which the page pays only once the step by step view is wanted.
    bool keep { true };
    IterationOptions options {};
    std::unique_ptr<SweepHistory> history {};
    // The colour scale of every sweep's map: the solve's own table's.
    double range { 1.0 };
    std::vector<std::int32_t> table {};
    std::vector<std::uint8_t> map {};
    std::vector<std::uint8_t> valueMap {};
    ValueRange values {};
    // Policy iteration's result.
    PolicyIterationResult improved {};
    std::string solution {};
};

Steps& TheSteps()
{
    static Steps steps;
    return steps;
}

std::size_t Cells(int positions)
{
    return static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions);
}

bool HasSweep(int sweep)
{
    Steps const& steps = TheSteps();
    return steps.history && sweep >= 1 && sweep <= steps.history->Sweeps();
}

}

namespace tarvik {

std::function<SweepVerdict(SweepReport const&)> RecordingSweeps(IterationOptions const& options)
{
    Steps& steps = TheSteps();
    steps.history.reset();
    if (!steps.keep)
        return options.observe;
    steps.options = options;
    steps.options.progress = {};
    steps.options.observe = {};
    steps.history = std::make_unique<SweepHistory>(options.positions);
    steps.range = 0.0;
    return [history = steps.history.get(), inner = options.observe](SweepReport const& report) {
        history->Record(report);
        return inner ? inner(report) : SweepVerdict::Continue;
    };
}

}

extern "C" {

// Whether the next solve keeps its sweeps (1) or not (0).
EMSCRIPTEN_KEEPALIVE void lab_keep_sweeps(int keep) { TheSteps().keep = keep != 0; }

// The sweeps kept from the last solve (0 before one), and the line they were solved for.
EMSCRIPTEN_KEEPALIVE int lab_step_sweeps() { return TheSteps().history ? TheSteps().history->Sweeps() : 0; }
EMSCRIPTEN_KEEPALIVE int lab_step_positions() { return TheSteps().history ? TheSteps().history->Positions() : 0; }
EMSCRIPTEN_KEEPALIVE double lab_step_lower(int sweep) { return HasSweep(sweep) ? TheSteps().history->Lower(sweep) : 0.0; }
EMSCRIPTEN_KEEPALIVE double lab_step_upper(int sweep) { return HasSweep(sweep) ? TheSteps().history->Upper(sweep) : 0.0; }
EMSCRIPTEN_KEEPALIVE int lab_step_changed(int sweep) { return HasSweep(sweep) ? TheSteps().history->ChangeCount(sweep) : 0; }

// The strategy at `sweep` as RGBA bytes (positions^2 pixels), the pairs it changed marked; its
// table stays in lab_step_table() and its scale's end in lab_step_range(). Null without the sweep.
EMSCRIPTEN_KEEPALIVE std::uint8_t const* lab_step_map(int sweep)
{
    if (!HasSweep(sweep))
        return nullptr;
    Steps& steps = TheSteps();
    SweepHistory const& history = *steps.history;
    int const positions = history.Positions();
    steps.table.resize(Cells(positions));
    steps.map.resize(Cells(positions) * 4);
    if (steps.range == 0.0) {
        history.FillTable(history.Sweeps(), steps.table.data());
        steps.range = DepartureRange(steps.table.data(), positions);
    }
    history.FillTable(sweep, steps.table.data());
    FillStepMap(steps.table.data(), positions, steps.range, history.ChangedCells(sweep), steps.map.data());
    return steps.map.data();
}

EMSCRIPTEN_KEEPALIVE std::int32_t const* lab_step_table() { return TheSteps().table.data(); }
EMSCRIPTEN_KEEPALIVE double lab_step_range() { return TheSteps().range; }

// The values `sweep` started from, as RGBA bytes: the same sweeps once more, stopped there.
EMSCRIPTEN_KEEPALIVE std::uint8_t const* lab_step_values(int sweep)
{
    if (!HasSweep(sweep))
        return nullptr;
    Steps& steps = TheSteps();
    int const positions = steps.history->Positions();
    IterationResult const replayed = ValuesAtSweep(steps.options, sweep);
    steps.valueMap.resize(Cells(positions) * 4);
    steps.values = FillValueMap(replayed.values, positions, steps.valueMap.data());
    return steps.valueMap.data();
}

EMSCRIPTEN_KEEPALIVE double lab_step_values_low() { return TheSteps().values.low; }
EMSCRIPTEN_KEEPALIVE double lab_step_values_high() { return TheSteps().values.high; }

// Policy iteration from lab_table(), each round reported as it ends. Afterwards lab_table() holds
// the last table and lab_improved_solution() its solution.txt. Returns whether it converged.
EMSCRIPTEN_KEEPALIVE int lab_improve(double tolerance)
{
    Steps& steps = TheSteps();
    int const positions = lab_positions();
    PolicyIterationOptions options;
    options.evaluation.positions = positions;
    options.evaluation.tolerance = tolerance;
    options.observe = [](PolicyRound const& round) { ReportRound(round.round, round.improved, round.lower, round.upper, round.sweeps); };
    steps.improved = IteratePolicies(options, lab_table());
    std::copy(steps.improved.table.begin(), steps.improved.table.end(), lab_table());
    EncodedTable encoded = EncodeStrategyTable(steps.improved.table.data(), positions);
    steps.solution = encoded.status == EncodedTable::NotRepresentable ? std::string {} : std::move(encoded.text);
    steps.improved.table = {};
    return steps.improved.converged;
}

EMSCRIPTEN_KEEPALIVE int lab_improved_rounds() { return static_cast<int>(TheSteps().improved.rounds.size()); }
EMSCRIPTEN_KEEPALIVE double lab_improved_lower() { return TheSteps().improved.rounds.empty() ? 0.0 : TheSteps().improved.rounds.back().lower; }
EMSCRIPTEN_KEEPALIVE double lab_improved_upper() { return TheSteps().improved.rounds.empty() ? 0.0 : TheSteps().improved.rounds.back().upper; }
EMSCRIPTEN_KEEPALIVE int lab_improved_sweeps()
{
    int sweeps = 0;
    for (PolicyRound const& round : TheSteps().improved.rounds)
        sweeps += round.sweeps;
    return sweeps;
}
EMSCRIPTEN_KEEPALIVE char const* lab_improved_solution() { return TheSteps().solution.data(); }
EMSCRIPTEN_KEEPALIVE int lab_improved_solution_length() { return static_cast<int>(TheSteps().solution.size()); }
}
