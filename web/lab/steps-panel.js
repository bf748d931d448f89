// Step by step: the sweeps of the last solve, kept by the worker, one at a time. A slider, a
// "One sweep" button and a slow play (a sweep a second) choose the sweep; the worker draws the
// strategy at that sweep with the pairs it changed marked, and the values that sweep started
// from, and gives its bounds. Beside it policy iteration: the table in use evaluated exactly and
// improved, round by round, to the same optimal table as the sweeps.
import { kLabTolerance } from '../tarvik-constants.js';
import { element, figure, formatCount } from './dom.js';
import { formatText } from './language.js';
import { stepsTexts } from './steps-texts.js';

const kPlayEveryMs = 1000;
const kBoundDigits = 6;
const kMeanDigits = 6;
const kStyle = 'lab/steps.css';

export class StepsPanel {
  constructor(lab) {
    this.lab = lab;
    this.sweeps = 0;
    this.sweep = 0;
    this.shown = null;
    this.player = null;
    this.startAfterSolve = false;
    this.rounds = [];
    this.improving = false;
    this.solution = null;
    // Solves keep their sweeps once this view nears the viewport (or "One sweep" asks for them):
    // keeping them costs a solve about as much time again.
    this.wanted = false;
    if (!document.querySelector(`link[href="${kStyle}"]`))
      document.head.append(element('link', { rel: 'stylesheet', href: kStyle }));

    this.oneButton = element('button', { type: 'button', id: 'lab-one-sweep', onclick: () => this.oneSweep() }, stepsTexts.oneSweep);
    this.playButton = element('button', { type: 'button', id: 'lab-step-play', 'aria-pressed': 'false', onclick: () => this.togglePlay() },
      stepsTexts.play);
    this.slider = element('input', {
      type: 'range', id: 'lab-step-slider', min: 1, max: 1, step: 1, value: 1, disabled: true,
      oninput: () => this.choose(Number(this.slider.value)),
    });
    this.position = element('span', { id: 'lab-step-position', class: 'lab-value' });
    const bounds = figure(stepsTexts.bounds, 'lab-step-bounds');
    const changed = figure(stepsTexts.changed, 'lab-step-changed');
    this.outputs = { bounds: bounds.output, changed: changed.output };
    this.status = element('p', { id: 'lab-step-status', class: 'lab-status', 'aria-live': 'polite' });

    this.mapCanvas = element('canvas', { id: 'lab-step-map', class: 'lab-step-canvas', role: 'img', 'aria-label': stepsTexts.strategyCaption });
    this.valuesCanvas = element('canvas', { id: 'lab-step-values', class: 'lab-step-canvas', role: 'img', 'aria-label': stepsTexts.valuesCaption });
    this.valuesLegend = element('p', { id: 'lab-step-values-legend', class: 'lab-help' });
    const pictures = element('div', { class: 'lab-step-pictures' },
      element('figure', { class: 'lab-step-figure' }, element('figcaption', { text: stepsTexts.strategyCaption }), this.mapCanvas),
      element('figure', { class: 'lab-step-figure' }, element('figcaption', { text: stepsTexts.valuesCaption }), this.valuesCanvas,
        this.valuesLegend));

    this.policyButton = element('button', { type: 'button', id: 'lab-policy-run', onclick: () => this.improve() }, stepsTexts.policyRun);
    this.policyStatus = element('p', { id: 'lab-policy-status', class: 'lab-status', 'aria-live': 'polite' });
    this.roundsBody = element('tbody');
    this.roundsTable = element('table', { id: 'lab-policy-rounds', class: 'lab-rounds', hidden: true },
      element('caption', { text: stepsTexts.roundsCaption }),
      element('thead', {}, element('tr', {},
        element('th', { scope: 'col', text: stepsTexts.roundHead }),
        element('th', { scope: 'col', text: stepsTexts.meanHead }),
        element('th', { scope: 'col', text: stepsTexts.improvedHead }))),
      this.roundsBody);

    this.section = element('section', { class: 'lab-part lab-steps-part', id: 'lab-steps', 'aria-labelledby': 'lab-steps-title' },
      element('h3', { id: 'lab-steps-title', text: stepsTexts.stepsTitle }),
      element('p', { class: 'lab-help', text: stepsTexts.stepsHelp }),
      element('p', { class: 'lab-buttons' }, this.oneButton, this.playButton,
        element('label', { for: 'lab-step-slider' }, stepsTexts.sweep), this.slider, this.position),
      element('p', { class: 'lab-figures' }, bounds.row, changed.row),
      this.status, pictures,
      element('section', { class: 'lab-policy', 'aria-labelledby': 'lab-policy-title' },
        element('h4', { id: 'lab-policy-title', text: stepsTexts.policyTitle }),
        element('p', { class: 'lab-help', text: stepsTexts.policyHelp }),
        element('p', { class: 'lab-buttons' }, this.policyButton),
        this.policyStatus, this.roundsTable));
    this.reset(stepsTexts.noSolveYet);
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) {
        observer.disconnect();
        this.wanted = true;
      }
    }, { rootMargin: '200px 0px' });
    observer.observe(this.section);
  }

  // No sweeps to show (none solved yet, or the worker that kept them ended).
  reset(text) {
    this.stopPlay();
    this.sweeps = 0;
    this.sweep = 0;
    this.shown = null;
    this.slider.disabled = true;
    this.slider.max = 1;
    this.slider.value = 1;
    this.playButton.disabled = true;
    this.position.textContent = '-';
    this.outputs.bounds.textContent = '-';
    this.outputs.changed.textContent = '-';
    this.status.textContent = text;
  }

  // The solve panel's news: a solve began, ended or was stopped.
  solveStarted() {
    this.reset(stepsTexts.solving);
  }

  solveStopped() {
    this.startAfterSolve = false;
    this.reset(stepsTexts.noSolveYet);
  }

  // The sweep shown, for the page's link; a link's sweep is shown once the solve it asks for ends.
  linkValue() {
    return this.sweeps > 0 && this.sweep > 0 ? this.sweep : null;
  }

  takeLink(value) {
    if (!/^\d{1,4}$/.test(value) || Number(value) < 1)
      return false;
    this.linkedSweep = Number(value);
    this.wanted = true;
    if (!this.lab.solve.solving)
      this.lab.solve.start();
    return true;
  }

  solved(message) {
    if (!message.steps) {
      this.reset(stepsTexts.noSolveYet);
      return;
    }
    this.sweeps = message.steps;
    this.slider.max = this.sweeps;
    this.slider.disabled = false;
    this.playButton.disabled = false;
    this.status.textContent = '';
    const first = this.startAfterSolve;
    this.startAfterSolve = false;
    this.choose(Math.min(this.linkedSweep ?? 1, this.sweeps));
    this.linkedSweep = null;
    if (first)
      this.oneButton.focus();
  }

  oneSweep() {
    if (this.sweeps === 0) {
      this.wanted = true;
      if (!this.lab.solve.solving) {
        this.startAfterSolve = true;
        this.lab.solve.start();
      }
      return;
    }
    if (this.sweep < this.sweeps)
      this.choose(this.sweep + 1);
  }

  togglePlay() {
    if (this.player) {
      this.stopPlay();
      return;
    }
    if (this.sweeps === 0)
      return;
    if (this.sweep >= this.sweeps)
      this.choose(1);
    // A sweep still on its way from a busy worker holds the play back rather than being skipped.
    this.player = setInterval(() => {
      if (this.sweep >= this.sweeps)
        this.stopPlay();
      else if (this.shown && this.shown.sweep === this.sweep)
        this.oneSweep();
    }, kPlayEveryMs);
    this.playButton.textContent = stepsTexts.pause;
    this.playButton.setAttribute('aria-pressed', 'true');
  }

  stopPlay() {
    if (!this.player)
      return;
    clearInterval(this.player);
    this.player = null;
    this.playButton.textContent = stepsTexts.play;
    this.playButton.setAttribute('aria-pressed', 'false');
  }

  // Sweep k: its figures and pictures from the worker (a later choice replaces one still waiting).
  choose(sweep) {
    this.sweep = sweep;
    this.slider.value = sweep;
    this.position.textContent = formatText(stepsTexts.sweepOf, sweep, this.sweeps);
    this.lab.address?.changed();
    this.outputs.changed.textContent = stepsTexts.computing;
    return new Promise((resolve) => {
      this.lab.worker.run({ job: 'step', sweep, values: true }, [], {
        stepped: (message) => {
          this.show(message);
          resolve(message);
        },
      });
    });
  }

  show(message) {
    if (!message.map) {
      this.reset(stepsTexts.noSolveYet);
      return;
    }
    this.shown = { sweep: message.sweep, sweeps: message.sweeps, lower: message.lower, upper: message.upper, changed: message.changed,
      range: message.map.range, low: message.values?.low, high: message.values?.high };
    if (message.sweep !== this.sweep)
      return; // a later choice is on its way
    this.outputs.bounds.textContent = formatText(stepsTexts.boundsValue, message.lower.toFixed(kBoundDigits), message.upper.toFixed(kBoundDigits));
    this.outputs.changed.textContent = formatCount(message.changed);
    paint(this.mapCanvas, message.map);
    this.mapCanvas.setAttribute('aria-label', formatText(stepsTexts.strategyLabel, message.sweep, formatCount(message.changed)));
    if (message.values) {
      paint(this.valuesCanvas, message.values);
      this.valuesCanvas.setAttribute('aria-label', formatText(stepsTexts.valuesLabel, message.sweep));
      this.valuesLegend.textContent = formatText(stepsTexts.valuesLegend, message.values.low.toFixed(1), message.values.high.toFixed(1));
    }
  }

  // A table of the step shown, for the page's tests: the worker's full table at that sweep.
  table(sweep) {
    return new Promise((resolve) => {
      this.lab.worker.run({ job: 'step', sweep, values: false, withTable: true }, [], { stepped: (message) => resolve(message.table ?? null) });
    });
  }

  // Policy iteration from the table in use; its result becomes the table in use, as a solve's does.
  improve() {
    if (this.improving)
      return;
    this.improving = true;
    this.rounds = [];
    this.roundsBody.replaceChildren();
    this.roundsTable.hidden = true;
    this.policyButton.disabled = true;
    this.policyStatus.textContent = stepsTexts.policyRunning;
    const table = this.lab.table().slice();
    this.lab.worker.run({ job: 'improve', table, tolerance: kLabTolerance, positions: this.lab.positions }, [table.buffer], {
      round: (message) => this.round(message),
      improved: (message) => this.improved(message),
    });
  }

  round(message) {
    this.rounds.push({ round: message.round, improved: message.improved, lower: message.lower, upper: message.upper, sweeps: message.sweeps });
    const mean = (message.lower + message.upper) / 2;
    this.roundsBody.append(element('tr', {},
      element('td', { text: String(message.round) }),
      element('td', { text: mean.toFixed(kMeanDigits) }),
      element('td', { text: formatCount(message.improved) })));
    this.roundsTable.hidden = false;
  }

  improved(message) {
    this.improving = false;
    this.policyButton.disabled = false;
    if (!message.converged || message.solution.length === 0) {
      this.policyStatus.textContent = stepsTexts.policyFailed;
      return;
    }
    this.policyStatus.textContent = formatText(stepsTexts.policyDone, message.rounds);
    this.solution = message.solution;
    this.lab.useSolvedTable(new Blob([message.solution], { type: 'text/plain' }), message);
  }

  // The worker failed or was replaced: what it kept is gone.
  workerEnded() {
    this.improving = false;
    this.policyButton.disabled = false;
    this.reset(stepsTexts.noSolveYet);
  }

  state() {
    return { sweeps: this.sweeps, sweep: this.sweep, shown: this.shown, rounds: this.rounds, improving: this.improving,
      playing: this.player !== null, wanted: this.wanted };
  }
}

// positions^2 pixels from the worker, a bitmap or RGBA bytes, onto a canvas of that size.
function paint(canvas, picture) {
  const size = picture.bitmap ? picture.bitmap.width : Math.round(Math.sqrt(picture.rgba.length / 4));
  if (canvas.width !== size || canvas.height !== size) {
    canvas.width = size;
    canvas.height = size;
  }
  const context = canvas.getContext('2d');
  if (picture.bitmap) {
    context.drawImage(picture.bitmap, 0, 0);
    picture.bitmap.close();
  } else {
    context.putImageData(new ImageData(picture.rgba, size, size), 0, 0);
  }
}
