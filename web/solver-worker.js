// The strategy lab's worker: the solver and the exact evaluation in WebAssembly (tarvik-lab.wasm),
// off the page's thread. Jobs come one at a time and are answered in order:
//   { job: 'evaluate', id, table }  -> { type: 'evaluated', id, lower, upper, sweeps, ms, converged, table, departures, pairValues }
//   { job: 'solve', id, mapEvery, mapGapMs }  -> { type: 'solved', id, lower, upper, sweeps, ms, converged, solution }
// while they run, { type: 'sweep', id, stage, sweeps, lower, upper, ms } after every sweep and, while
// solving, { type: 'map', id, sweeps, bitmap or rgba, range } every mapEvery sweeps, at least mapGapMs
// apart. A job cannot be interrupted: the page stops one by ending the worker.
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
  // As a bitmap where the worker can make one, so that the page only has to copy it to the map.
  onMap(sweeps, pointer, range) {
    const positions = lab._lab_positions();
    const rgba = new Uint8ClampedArray(lab.HEAPU8.buffer, pointer, positions * positions * 4);
    if (typeof OffscreenCanvas !== 'undefined') {
      const canvas = new OffscreenCanvas(positions, positions);
      canvas.getContext('2d').putImageData(new ImageData(rgba, positions, positions), 0, 0);
      const bitmap = canvas.transferToImageBitmap();
      postMessage({ type: 'map', id: current.id, sweeps, bitmap, range }, [bitmap]);
    } else {
      const copy = rgba.slice();
      postMessage({ type: 'map', id: current.id, sweeps, rgba: copy, range }, [copy.buffer]);
    }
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

// The table goes back with the answer, so that the page can use its buffer again.
function evaluate(table) {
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

function solve(mapEvery, mapGapMs) {
  const converged = lab._lab_solve(mapEvery, mapGapMs ?? 0);
  const solution = lab.HEAPU8.slice(lab._lab_solution(), lab._lab_solution() + lab._lab_solution_length());
  postMessage({ type: 'solved', ...figures(converged), solution }, [solution.buffer]);
}

onmessage = (event) => {
  ready.then((module) => {
    lab = module;
    const message = event.data;
    current = { id: message.id, started: performance.now() };
    if (message.job === 'evaluate')
      evaluate(message.table);
    else if (message.job === 'solve')
      solve(message.mapEvery, message.mapGapMs);
  });
};
