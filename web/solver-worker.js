// The strategy lab's worker: the solver and the exact evaluation in WebAssembly (tarvik-lab.wasm),
// off the page's thread. Jobs come one at a time and are answered in order:
//   { job: 'evaluate', id, table, positions }  -> { type: 'evaluated', id, lower, upper, sweeps, ms, converged, table, departures,
//      pairValues }
//   { job: 'solve', id, mapEvery, mapGapMs, keepSweeps, positions }
//      -> { type: 'solved', id, lower, upper, sweeps, ms, converged, positions, solution, table, steps }
//   { job: 'step', id, sweep, values, withTable }  -> { type: 'stepped', id, sweep, sweeps, lower, upper, changed, map, values, table }
//   { job: 'improve', id, table, tolerance, positions }  -> { type: 'improved', id, converged, lower, upper, sweeps, rounds, ms, solution }
//   { job: 'fastForward', id, seed, beans, table, evaluateTable }
//      -> { type: 'fastForwarded', id, lanes, difference, midpoint, tableMean, ms, table }
//   { job: 'gain', id, positions }  -> { type: 'gained', id, positions, optimum, midpoint, ms }
// while they run, { type: 'sweep', id, stage, sweeps, lower, upper, ms } after every sweep and, while
// solving, { type: 'map', id, sweeps, bitmap or rgba, range } every mapEvery sweeps, at least mapGapMs
// apart. A job cannot be interrupted: the page stops one by ending the worker. A job that fails
// (its module did not load, or it threw) answers { type: 'failed', id, reason } and the worker
// takes the next one.
// The step by step view's jobs (the last solve's sweeps, when it was asked to keep them, are kept
// here until the next solve or the end of the worker):
//   { job: 'step', id, sweep, values, withTable }  -> { type: 'stepped', id, sweep, sweeps, lower, upper, changed,
//     map: { bitmap or rgba, range }, values: { bitmap or rgba, low, high } when asked, table when asked }
//   { job: 'improve', id, table, tolerance }  -> { type: 'round', id, round, improved, lower, upper, sweeps } per round,
//     then { type: 'improved', id, lower, upper, sweeps, ms, converged, rounds, solution }
'use strict';

importScripts('tarvik-lab.js');

const kStages = ['solve', 'evaluate'];
let current = { id: 0, started: 0 };

function elapsed() {
  return performance.now() - current.started;
}

const ready = createTarvikLab({
  onSweep(stage, sweeps, lower, upper) {
    postMessage({ type: 'sweep', id: current.id, stage: kStages[stage], sweeps, lower, upper, ms: elapsed() });
  },
  onMap(sweeps, pointer, range) {
    const [message, transfer] = picture(pointer, lab._lab_positions(), { type: 'map', id: current.id, sweeps, range });
    postMessage(message, [transfer]);
  },
  onRound(round, improved, lower, upper, sweeps) {
    postMessage({ type: 'round', id: current.id, round, improved, lower, upper, sweeps, ms: elapsed() });
  },
});
let lab = null;

function figures(converged) {
  return {
    id: current.id, converged: converged !== 0, lower: lab._lab_lower(), upper: lab._lab_upper(),
    sweeps: lab._lab_sweeps(), ms: elapsed(),
  };
}

function tableView() {
  const positions = lab._lab_positions();
  return lab.HEAP32.subarray(lab._lab_table() >> 2, (lab._lab_table() >> 2) + positions * positions);
}

// The line length of the job (the scene's when it names none); the table is then to be filled.
function setPositions(positions) {
  if (positions && positions !== lab._lab_positions())
    lab._lab_set_positions(positions);
}

// The table goes back with the answer, so that the page can use its buffer again.
function evaluate(table, positions) {
  setPositions(positions);
  tableView().set(table);
  const converged = lab._lab_evaluate();
  const count = lab._lab_departures();
  const states = lab._lab_departure_states();
  const fields = lab.HEAP16.slice(lab._lab_departure_fields() >> 1, (lab._lab_departure_fields() >> 1) + count * 6);
  const savings = lab.HEAPF32.slice(lab._lab_departure_savings() >> 2, (lab._lab_departure_savings() >> 2) + count);
  const cells = lab._lab_positions() * lab._lab_positions();
  const pairValues = lab.HEAPF64.slice(lab._lab_pair_values() >> 3, (lab._lab_pair_values() >> 3) + cells);
  postMessage({ type: 'evaluated', ...figures(converged), table, departures: { fields, savings, states }, pairValues },
    [table.buffer, fields.buffer, savings.buffer, pairValues.buffer]);
}

function solve(mapEvery, mapGapMs, keepSweeps, positions) {
  setPositions(positions);
  lab._lab_keep_sweeps(keepSweeps ? 1 : 0);
  const converged = lab._lab_solve(mapEvery, mapGapMs ?? 0);
  const solution = lab.HEAPU8.slice(lab._lab_solution(), lab._lab_solution() + lab._lab_solution_length());
  const table = tableView().slice();
  postMessage({ type: 'solved', ...figures(converged), positions: lab._lab_positions(), solution, table,
    steps: lab._lab_step_sweeps() },
    [solution.buffer, table.buffer]);
}

// The optimum and the midpoint rule at one length, both exactly.
function gain(positions) {
  setPositions(positions);
  lab._lab_solve(0, 0);
  const optimum = { lower: lab._lab_lower(), upper: lab._lab_upper(), sweeps: lab._lab_sweeps() };
  const table = tableView();
  for (let i = 0; i < positions; ++i) {
    for (let j = 0; j < positions; ++j)
      table[i * positions + j] = (i + j + 1) >> 1;
  }
  lab._lab_evaluate();
  const midpoint = { lower: lab._lab_lower(), upper: lab._lab_upper(), sweeps: lab._lab_sweeps() };
  postMessage({ type: 'gained', id: current.id, positions, optimum, midpoint, ms: elapsed() });
}

// The race's two worlds far ahead (the table in use at the scene's length, the midpoint rule),
// and the midpoint rule's exact figures to set beside their difference.
function fastForward(seed, beans, table, evaluateTable) {
  lab.HEAP32.set(table, lab._lab_race_table() >> 2);
  const tableMean = evaluateTable ? lab._lab_race_table_mean() : undefined;
  const midpointMean = lab._lab_midpoint_mean();
  const midpoint = { mean: midpointMean, lower: lab._lab_midpoint_lower(), upper: lab._lab_midpoint_upper() };
  const started = performance.now();
  lab._lab_fast_forward(seed, beans);
  const lanes = [0, 1].map((lane) => ({ beans: lab._lab_fast_forward_beans(lane), steps: lab._lab_fast_forward_steps(lane) }));
  const difference = {
    mean: lab._lab_difference_mean(), lower: lab._lab_difference_lower(), upper: lab._lab_difference_upper(),
    batches: lab._lab_difference_batches(), plainHalfWidth: lab._lab_difference_plain_half_width(),
    lagOne: lab._lab_difference_lag_one(),
  };
  postMessage({ type: 'fastForwarded', id: current.id, lanes, difference, midpoint, tableMean, ms: elapsed(),
    walkMs: performance.now() - started, table }, [table.buffer]);
}

// positions^2 RGBA pixels at `pointer` as a picture to hand over with `fields`, and what to transfer:
// a bitmap where the worker can make one, so that the page only has to copy it to its canvas, else
// a copy of the bytes.
function picture(pointer, positions, fields) {
  const rgba = new Uint8ClampedArray(lab.HEAPU8.buffer, pointer, positions * positions * 4);
  if (typeof OffscreenCanvas !== 'undefined') {
    const canvas = new OffscreenCanvas(positions, positions);
    canvas.getContext('2d').putImageData(new ImageData(rgba, positions, positions), 0, 0);
    const bitmap = canvas.transferToImageBitmap();
    return [{ ...fields, bitmap }, bitmap];
  }
  const copy = rgba.slice();
  return [{ ...fields, rgba: copy }, copy.buffer];
}

function step(sweep, withValues, withTable) {
  const sweeps = lab._lab_step_sweeps();
  const message = { type: 'stepped', id: current.id, sweep, sweeps };
  const transfer = [];
  const pointer = sweeps > 0 ? lab._lab_step_map(sweep) : 0;
  if (pointer) {
    Object.assign(message, { lower: lab._lab_step_lower(sweep), upper: lab._lab_step_upper(sweep), changed: lab._lab_step_changed(sweep) });
    const positions = lab._lab_step_positions();
    const [map, mapBuffer] = picture(pointer, positions, { range: lab._lab_step_range() });
    message.map = map;
    transfer.push(mapBuffer);
    if (withTable) {
      message.table = lab.HEAP32.slice(lab._lab_step_table() >> 2, (lab._lab_step_table() >> 2) + positions * positions);
      transfer.push(message.table.buffer);
    }
    if (withValues) {
      const values = lab._lab_step_values(sweep);
      const [picturePart, valuesBuffer] = picture(values, positions, { low: lab._lab_step_values_low(), high: lab._lab_step_values_high() });
      message.values = picturePart;
      transfer.push(valuesBuffer);
    }
  }
  postMessage(message, transfer);
}

function improve(table, tolerance, positions) {
  setPositions(positions);
  tableView().set(table);
  const converged = lab._lab_improve(tolerance);
  const solution = lab.HEAPU8.slice(lab._lab_improved_solution(), lab._lab_improved_solution() + lab._lab_improved_solution_length());
  const improved = tableView().slice();
  postMessage({ type: 'improved', id: current.id, converged: converged !== 0, lower: lab._lab_improved_lower(),
    upper: lab._lab_improved_upper(), sweeps: lab._lab_improved_sweeps(), rounds: lab._lab_improved_rounds(), ms: elapsed(),
    positions: lab._lab_positions(), solution, table: improved }, [solution.buffer, improved.buffer]);
}

onmessage = (event) => {
  const message = event.data;
  ready.then((module) => {
    lab = module;
    current = { id: message.id, started: performance.now() };
    if (message.job === 'evaluate')
      evaluate(message.table, message.positions);
    else if (message.job === 'solve')
      solve(message.mapEvery, message.mapGapMs, message.keepSweeps, message.positions);
    else if (message.job === 'step')
      step(message.sweep, message.values, message.withTable);
    else if (message.job === 'improve')
      improve(message.table, message.tolerance, message.positions);
    else if (message.job === 'gain')
      gain(message.positions);
    else if (message.job === 'fastForward')
      fastForward(message.seed, message.beans, message.table, message.evaluateTable);
    else
      throw new Error(`no job called ${message.job}`);
  }).catch((error) => {
    // An error inside a promise reaches no error handler of the page's: say so, or the page would wait for ever.
    postMessage({ type: 'failed', id: message.id, reason: String(error && error.message ? error.message : error) });
  });
};
