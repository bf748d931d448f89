// The strategy lab beside the scene: the whole strategy as a map, the solver run live in a worker,
// exact figures for the table in use, a race against the midpoint rule, and the states where the
// nearer bean is the wrong choice. It works on the page's world through the page's module and the
// hooks that tarvik-page.js offers (carryOut, onWorldChange, onTableLoaded, loadTable). The page
// loads it only when it is wanted; the bundled table's figures come with the site, and the worker
// starts with the first job that needs it.
import { Mode, kLabTolerance } from '../tarvik-constants.js';
import { element } from './dom.js';
import { DeparturesPanel } from './departures-panel.js';
import { FiguresPanel } from './figures-panel.js';
import { annotate, openingText } from './guide.js';
import { LabAddress } from './lab-address.js';
import { PlayNote } from './play-note.js';
import { WhyPanel } from './why-panel.js';
import { RacePanel } from './race-panel.js';
import { SolvePanel } from './solve-panel.js';
import { StepsPanel } from './steps-panel.js';
import { StrategyMap } from './strategy-map.js';
import { labTexts } from './language.js';
import { LabWorker } from './worker-client.js';
import { kMaxLabPositions, lineLength } from './line-length.js';
import { kFastForwardBeans } from './race-stats.js';
import { GainPanel } from './gain-panel.js';
import { SizePanel } from './size-panel.js';
import { kOptimalMean } from './figures-panel.js';
import { kPositions } from '../tarvik-constants.js';

const kBundledFigures = 'bundled-figures.json';

// Every main-thread task over 50 ms that the browser reports, from the start of the page on.
const longTasks = [];
if (typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes.includes('longtask')) {
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

class Lab {
  constructor(page, place, bundledFigures) {
    this.page = page;
    this.bundledFigures = bundledFigures;
    this.module = page.module;
    this.tableVersion = 0;
    this.spareTable = null;
    // The lab's own table when its line is not the scene's (a pointer into the page's module), the
    // kind of the scene's table meanwhile, and the optimum's mean at each length solved so far.
    this.ownTable = 0;
    this.sceneKind = null;
    this.optima = new Map([[kPositions, kOptimalMean]]);
    this.expectSolved = false;
    this.note = element('p', { id: 'lab-note', class: 'lab-note', 'aria-live': 'polite' });
    this.worker = new LabWorker((workerLost) => {
      this.note.textContent = workerLost ? labTexts.workerFailed : labTexts.jobFailed;
      this.steps.workerEnded();
    });

    this.map = new StrategyMap(this);
    this.solve = new SolvePanel(this);
    this.figures = new FiguresPanel(this);
    this.race = new RacePanel(this);
    this.departures = new DeparturesPanel(this);
    this.steps = new StepsPanel(this);
    this.size = new SizePanel(this);
    this.gain = new GainPanel(this);
    this.why = new WhyPanel(this);
    this.playNote = new PlayNote(this);
    this.section = element('section', { id: 'lab', 'aria-labelledby': 'lab-title' },
      element('h2', { id: 'lab-title', text: labTexts.labTitle }), element('p', { id: 'lab-opening', class: 'lab-opening', text: openingText(this) }),
      this.note, this.size.section,
      element('div', { class: 'lab-grid' }, this.map.section,
        element('div', { class: 'lab-column' }, this.figures.section, this.solve.section)),
      this.why.section, this.steps.section, this.race.section, this.departures.section, this.gain.section);
    annotate(this);
    place.replaceChildren(this.section);
    place.classList.add('lab-arrived');

    page.onWorldChange = () => this.worldChanged();
    // In a task of its own: the page's reading of the table is long enough by itself.
    page.onTableLoaded = () => {
      const kind = this.expectSolved ? 'solved' : 'loaded';
      setTimeout(() => this.sceneTableChanged(kind), 0);
    };
    lineLength.onChange(() => this.lengthChanged());
    // The departures only once their list nears the viewport: they need the worker's evaluation.
    this.departuresWanted = false;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) {
        observer.disconnect();
        this.departuresWanted = true;
        if (this.evaluation === undefined || this.departureList === undefined)
          this.tableChanged(this.kind);
      }
    }, { rootMargin: '200px 0px' });
    observer.observe(this.departures.section);
    observer.observe(this.why.section);
    this.worldChanged();
    this.sceneTableChanged(page.tableKind === 'bundled' && bundledFigures ? 'bundled' : 'midpoint');
    this.address = new LabAddress(page);
    this.registerAddress();
    this.address.takeFrom(page.labParameters ?? {});
    this.address.changed();
  }

  // The table in use at the lab's length: the scene's own at the scene's length.
  atScene() {
    return lineLength.atScene();
  }

  // The optimum's mean steps per bean at the lab's length, where it is known.
  optimum() {
    return this.optima.get(this.positions) ?? null;
  }

  // The optimum's mean at a length, from a solve there: the figures' gap to it where they wait for it.
  knowOptimum(positions, mean) {
    if (this.optima.has(positions))
      return;
    this.optima.set(positions, mean);
    if (positions === this.positions && this.evaluation)
      this.figures.show(this.evaluation);
  }

  sceneTableChanged(kind) {
    this.sceneKind = kind;
    if (this.atScene())
      this.tableChanged(kind);
  }

  // A new length: whatever was being solved is given up; the scene's table at the scene's length,
  // else a table of the lab's own, the midpoint rule to start with.
  lengthChanged() {
    this.spareTable = null;
    this.ownTable = this.atScene() ? 0 : this.module._tarvik_lab_own_table(this.positions);
    this.map.resize(this.positions);
    this.solve.stop();
    this.worldChanged();
    this.note.textContent = '';
    this.tableChanged(this.atScene() ? this.sceneKind : 'midpoint');
  }

  // The table and the race's seed in the page's link.
  registerAddress() {
    this.address.register('n', () => (this.atScene() ? null : this.positions),
      (value) => /^\d{1,4}$/.test(value) && lineLength.set(Number(value)));
    this.address.register('step', () => this.steps.linkValue(), (value) => this.steps.takeLink(value));
    const kinds = new Set(['bundled', 'midpoint', 'solved']);
    this.address.register('table', () => (kinds.has(this.kind) && this.kind !== 'bundled' ? this.kind : null), (value) => {
      if (!kinds.has(value))
        return false;
      if (value === 'midpoint')
        this.useMidpointRule();
      else if (value === 'solved' && !this.solve.solving)
        this.solve.start();
      return true;
    });
    // The race's seed once a race has run from it, or when it came with the link.
    const seedInput = this.race.section.querySelector('#lab-race-seed');
    if (!seedInput)
      return;
    let seedLinked = false;
    for (const [control, event] of [[seedInput, 'change'], ...['#lab-race-run', '#lab-race-restart'].map((id) => [this.race.section.querySelector(id), 'click'])])
      control?.addEventListener(event, () => this.address.changed());
    this.address.register('race', () => (seedLinked || this.race.ticks > 0 || this.race.timer !== null ? seedInput.value : null), (value) => {
      if (!/^\d{1,10}$/.test(value) || Number(value) > 0xFFFFFFFF)
        return false;
      seedInput.value = value;
      seedLinked = true;
      this.race.show();
      return true;
    });
  }

  // The lab's line length (line-length.js holds it; the scene's is kPositions).
  get positions() {
    return lineLength.positions;
  }

  table() {
    const cells = this.positions * this.positions;
    const pointer = this.atScene() ? this.module._tarvik_lab_table() : this.ownTable;
    return this.module.HEAP32.subarray(pointer >> 2, (pointer >> 2) + cells);
  }

  // The scene's table, whatever the lab's length: the race plays it.
  sceneTable() {
    const pointer = this.module._tarvik_lab_table() >> 2;
    return this.module.HEAP32.subarray(pointer, pointer + kPositions * kPositions);
  }

  threshold(a, b) {
    return this.table()[a * this.positions + b];
  }

  currentPair() {
    const state = this.page.state();
    return { a: state.beanA, b: state.beanB };
  }

  worldChanged() {
    const state = this.page.state();
    this.map.showPair(state.beanA, state.beanB);
    this.playNote.worldChanged(state.mode);
    // The scene's pair and its own mean belong to its 900 positions only; at another length the
    // chart of why follows the map.
    if (this.atScene()) {
      this.why.show(state.beanA, state.beanB);
      this.figures.showLive(this.module._tarvik_steps(), this.module._tarvik_eaten());
    } else {
      this.figures.showLive(0, 0);
    }
  }

  // Returns the milliseconds taken: the map computed from the table in use and put on the canvas.
  redrawMap() {
    const begin = performance.now();
    const atScene = this.atScene();
    const pointer = atScene ? this.module._tarvik_lab_map() : this.module._tarvik_lab_own_map();
    const range = atScene ? this.module._tarvik_lab_map_range() : this.module._tarvik_lab_own_map_range();
    this.map.draw(this.module.HEAPU8.subarray(pointer, pointer + this.positions * this.positions * 4), range);
    return performance.now() - begin;
  }

  // A new table in use: its map now, its exact figures and departures from the worker.
  // The three in tasks of their own (the scene's repaint in yet another), which keeps each short.
  // The bundled table's figures are the site's own (tarvik-strategy evaluate at build time): they
  // need no worker, and its departures wait until they are wanted.
  tableChanged(kind) {
    this.kind = kind;
    const version = ++this.tableVersion;
    this.figures.computing(kind);
    this.departures.computing();
    this.evaluation = undefined;
    this.departureList = undefined;
    this.why.forget();
    if (this.address)
      this.address.changed();
    setTimeout(() => {
      if (version === this.tableVersion && !this.solve.solving)
        this.redrawMap();
    }, 0);
    if (kind === 'bundled') {
      const figures = this.bundledFigures;
      this.evaluation = { kind, ...figures };
      this.figures.show(figures);
      if (!this.departuresWanted)
        return;
    }
    setTimeout(() => {
      if (version === this.tableVersion)
        this.evaluate(version, kind);
    }, 0);
  }

  // The table's copy goes to the worker in a buffer that comes back with the answer: a new
  // buffer of 3.24 MB costs the page far more than copying into one it has used before.
  evaluate(version, kind) {
    const bytes = this.positions * this.positions * 4;
    const table = new Int32Array(this.spareTable?.byteLength === bytes ? this.spareTable : new ArrayBuffer(bytes));
    this.spareTable = null;
    table.set(this.table());
    this.worker.run({ job: 'evaluate', table, positions: this.positions }, [table.buffer], {
      evaluated: (message) => {
        this.spareTable = message.table.buffer;
        if (version !== this.tableVersion)
          return;
        if (kind !== 'bundled') {
          this.evaluation = { kind, ...message, departures: undefined, table: undefined, pairValues: undefined };
          this.figures.show(message);
        }
        this.departures.show(message.departures);
        this.departureList = message.departures;
        this.why.useValues(message.pairValues);
      },
    });
  }

  // Drags the scene's beans to (a, b), as a mouse would; the world takes drags only while idle.
  // While it plays, a note beside the control (by default the map's) says so and offers to stop.
  dragBeans(a, b, note = { place: this.map.info, focus: this.map.frame, action: () => this.dragBeans(a, b) }) {
    if (!this.atScene()) {
      this.note.textContent = this.size.sceneOnlyText();
      return false;
    }
    if (this.page.state().mode !== Mode.Idle) {
      this.playNote.show(note.place, note.action, note.focus);
      return false;
    }
    this.playNote.hide();
    this.page.carryOut(this.module._tarvik_lab_drag_beans(a, b));
    return true;
  }

  // `place`: the control that asked, beside which a note goes while the scene plays.
  showState(a, b, walker, place = this.map.info, focus = null) {
    if (!this.dragBeans(a, b, { place, focus, action: () => this.showState(a, b, walker, place, focus) }))
      return;
    this.page.carryOut(this.module._tarvik_lab_drag_walker(walker));
    document.getElementById('scene').scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  }

  // The map points at a pair: the chart of why follows it.
  pointed(pair) {
    this.why.show(pair.a, pair.b);
  }

  useMidpointRule() {
    if (this.atScene()) {
      this.page.carryOut(this.module._tarvik_lab_use_midpoint());
      this.sceneTableChanged('midpoint');
    } else {
      this.ownTable = this.module._tarvik_lab_own_table(this.positions);
      this.tableChanged('midpoint');
    }
  }

  // A solve's answer (solve-panel.js): its file for the scene, its table at the lab's own length.
  useSolvedTable(file, solved) {
    if (solved && solved.positions === this.positions)
      this.knowOptimum(solved.positions, (solved.lower + solved.upper) / 2);
    if (!this.atScene()) {
      if (solved && solved.positions === this.positions) {
        this.table().set(solved.table);
        this.tableChanged('solved');
      }
      return;
    }
    this.expectSolved = true;
    this.page.loadTable(file).finally(() => { this.expectSolved = false; });
  }

  // A job's time in the worker and on the wall clock, for the page's figures.
  time(job) {
    return new Promise((resolve) => {
      const begin = performance.now();
      const done = (message) => resolve({ wallMs: performance.now() - begin, workerMs: message.ms, sweeps: message.sweeps,
        mean: (message.lower + message.upper) / 2 });
      const transfer = job.table ? [job.table.buffer] : [];
      this.worker.run(job, transfer, { evaluated: done, solved: done, improved: done, fastForwarded: done });
    });
  }
}

function midpointTable(positions) {
  const table = new Int32Array(positions * positions);
  for (let i = 0; i < positions; ++i) {
    for (let j = 0; j < positions; ++j)
      table[i * positions + j] = (i + j + 1) >> 1;
  }
  return table;
}

// The table of a file whose every line is all '0': column 0 is 0 and every row stays at it, the
// diagonal excepted. Its walkers always take the right bean, a chain that mixes slowly.
function allZeroTable(positions) {
  const table = new Int32Array(positions * positions);
  for (let p = 0; p < positions; ++p)
    table[p * positions + p] = p;
  return table;
}

function median(values) {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted[Math.floor(sorted.length / 2)];
}

// The lab's figures for make web-bench: medians over `runs` of each.
async function measure(lab, { runs = 5, mapRuns = 25 } = {}) {
  const result = {};
  const mapTimes = [];
  for (let i = 0; i < mapRuns; ++i)
    mapTimes.push(lab.redrawMap());
  result.mapMs = median(mapTimes);
  const cases = {
    solve: () => ({ job: 'solve', mapEvery: 0, positions: kPositions }),
    solveShown: () => ({ job: 'solve', mapEvery: 4, mapGapMs: 200, positions: kPositions }),
    solveEveryMap: () => ({ job: 'solve', mapEvery: 4, mapGapMs: 0, positions: kPositions }),
    solveKeepingSweeps: () => ({ job: 'solve', mapEvery: 0, keepSweeps: true, positions: kPositions }),
    improveMidpoint: () => ({ job: 'improve', table: midpointTable(kPositions), tolerance: kLabTolerance, positions: kPositions }),
    evaluateOptimal: () => ({ job: 'evaluate', table: lab.sceneTable().slice(), positions: kPositions }),
    evaluateMidpoint: () => ({ job: 'evaluate', table: midpointTable(kPositions), positions: kPositions }),
    evaluateAllZero: () => ({ job: 'evaluate', table: allZeroTable(kPositions), positions: kPositions }),
    solveLongest: () => ({ job: 'solve', mapEvery: 0, positions: kMaxLabPositions }),
    fastForward: () => ({ job: 'fastForward', seed: 1, beans: kFastForwardBeans, table: lab.sceneTable().slice() }),
  };
  for (const [name, make] of Object.entries(cases)) {
    const times = [];
    for (let i = 0; i < runs; ++i)
      times.push(await lab.time(make()));
    // The first run apart: it is the one that meets the engine's first, unoptimised, compile.
    result[name] = { wallMs: median(times.map((t) => t.wallMs)), workerMs: median(times.map((t) => t.workerMs)),
      firstWallMs: times[0].wallMs, sweeps: times[0].sweeps, mean: times[0].mean };
  }
  return result;
}

// The bundled table's figures as the lab shows the worker's: the bounds, the sweeps and no time.
async function fetchBundledFigures() {
  try {
    const response = await fetch(kBundledFigures);
    const report = await response.json();
    const [lower, upper] = report.bounds;
    return { lower, upper, sweeps: report.iterations, ms: 0, converged: true, precomputed: true };
  } catch (error) {
    console.info(`Tarvik: ${kBundledFigures} could not be read (${error}).`);
    return null;
  }
}

// The lab in `place`, on the page's world.
export async function startLab(page, place) {
  page.lab.longTasks = longTasks;
  const bundledFigures = await fetchBundledFigures();
  const lab = new Lab(page, place, bundledFigures);
  Object.assign(page.lab, {
    instance: lab,
    figures: () => lab.evaluation ?? null,
    departures: () => lab.departureList ?? null,
    solveLog: () => lab.solve.log,
    race: () => lab.race.state(),
    why: () => {
      const reason = lab.why.reason;
      return reason ? { ...reason, sentence: lab.why.sentence.textContent } : null;
    },
    families: () => lab.departures.families ?? null,
    measure: (options) => measure(lab, options),
    workerStarted: () => lab.worker.started,
    steps: () => lab.steps.state(),
    stepTable: (sweep) => lab.steps.table(sweep),
    positions: () => lab.positions,
    fastForward: () => lab.race.fastForward.state(),
    gains: () => lab.gain.state(),
  });
  return lab;
}
