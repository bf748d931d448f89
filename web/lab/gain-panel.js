// What the optimum saves over the nearer bean at each line length the reader lists: for each N,
// the optimum solved and the midpoint rule evaluated exactly, in a worker of the panel's own (one
// N at a time, so that Stop keeps what is done and the lab's own jobs do not wait), plotted as the
// share of the nearer bean's steps that the optimum saves, against N on a log scale.
import { drawAxes, element, startChart } from './dom.js';
import { formatText, labTexts } from './language.js';
import { lengthTexts } from './length-race-texts.js';
import { isLabLength, kMaxLabPositions, kMinLabPositions } from './line-length.js';
import { LabWorker } from './worker-client.js';

const kStartLengths = [2, 5, 10, 20, 50, 100, 200, 500, 900, 2048];
const kMaxLengths = 24;
const kFigureDigits = 4;
const kPercentDigits = 3;
const kAxisLengths = [2, 10, 100, 1000];

// The N listed in `text`, without repeats, in increasing order; null unless all are lengths.
export function parseLengths(text) {
  const words = text.split(/[\s,，、]+/).filter((word) => word !== '');
  const lengths = words.map(Number);
  if (lengths.length === 0 || !lengths.every(isLabLength))
    return null;
  const unique = [...new Set(lengths)].sort((x, y) => x - y);
  return unique.length <= kMaxLengths ? unique : null;
}

export class GainPanel {
  constructor(lab) {
    this.lab = lab;
    this.results = new Map();
    this.queue = [];
    this.total = 0;
    this.worker = null;

    this.input = element('input', {
      id: 'lab-gain-lengths', type: 'text', value: kStartLengths.join(' '), inputmode: 'numeric', spellcheck: 'false',
      'aria-describedby': 'lab-gain-help lab-gain-status',
    });
    this.computeButton = element('button', { type: 'button', id: 'lab-gain-compute', onclick: () => this.start() },
      lengthTexts.gainCompute);
    this.stopButton = element('button', { type: 'button', id: 'lab-gain-stop', disabled: true, onclick: () => this.stop() },
      lengthTexts.gainStop);
    this.status = element('p', { id: 'lab-gain-status', class: 'lab-status', 'aria-live': 'polite' });
    this.chart = element('canvas', { id: 'lab-gain-chart', class: 'lab-chart', role: 'img', 'aria-label': lengthTexts.gainChart });
    this.rows = element('tbody');
    this.table = element('table', { id: 'lab-gain-table', class: 'lab-gain-table' },
      element('thead', {}, element('tr', {}, ...[lengthTexts.columnN, lengthTexts.columnOptimum, lengthTexts.columnMidpoint,
        lengthTexts.columnGain, lengthTexts.columnPercent].map((name) => element('th', { scope: 'col', text: name })))),
      this.rows);
    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-gain-title' },
      element('h3', { id: 'lab-gain-title', text: lengthTexts.gainTitle }),
      element('p', { id: 'lab-gain-help', class: 'lab-help', text: lengthTexts.gainHelp }),
      element('p', { class: 'lab-buttons' },
        element('label', { for: 'lab-gain-lengths' }, lengthTexts.gainList), this.input, this.computeButton, this.stopButton),
      this.status, this.chart, this.table);
    this.chartStyle = null;
    new ResizeObserver(() => {
      const style = getComputedStyle(this.chart);
      this.chartStyle = { width: this.chart.clientWidth, height: this.chart.clientHeight, color: style.color, font: `11px ${style.fontFamily}` };
      this.draw();
    }).observe(this.chart);
  }

  start() {
    const lengths = parseLengths(this.input.value);
    if (!lengths) {
      this.input.setAttribute('aria-invalid', 'true');
      this.status.textContent = formatText(lengthTexts.gainInvalid, kMaxLengths);
      return;
    }
    this.input.removeAttribute('aria-invalid');
    this.queue = lengths.filter((positions) => !this.results.has(positions));
    this.total = this.queue.length;
    this.computeButton.disabled = true;
    this.stopButton.disabled = false;
    this.worker ??= new LabWorker((workerLost) => this.finish(workerLost ? labTexts.workerFailed : labTexts.jobFailed));
    this.next();
  }

  next() {
    if (this.queue.length === 0) {
      this.finish(formatText(lengthTexts.gainDone, this.total));
      return;
    }
    const positions = this.queue.shift();
    this.status.textContent = formatText(lengthTexts.gainProgress, positions, this.total - this.queue.length, this.total);
    this.worker.run({ job: 'gain', positions }, [], { gained: (message) => this.gained(message) });
  }

  gained({ positions, optimum, midpoint }) {
    const result = { optimum: (optimum.lower + optimum.upper) / 2, midpoint: (midpoint.lower + midpoint.upper) / 2 };
    this.results.set(positions, result);
    this.lab.knowOptimum(positions, result.optimum);
    this.showResults();
    this.next();
  }

  stop() {
    this.queue = [];
    this.worker?.cancel('gain');
    this.finish(lengthTexts.gainStopped);
  }

  finish(text) {
    this.computeButton.disabled = false;
    this.stopButton.disabled = true;
    this.status.textContent = text;
  }

  // Gain in steps per bean and as a share of the nearer bean's, by N.
  points() {
    return [...this.results.entries()].sort(([x], [y]) => x - y).map(([positions, { optimum, midpoint }]) => ({
      positions, optimum, midpoint, gain: midpoint - optimum, percent: ((midpoint - optimum) / midpoint) * 100,
    }));
  }

  showResults() {
    this.rows.replaceChildren(...this.points().map((point) => element('tr', {},
      element('th', { scope: 'row', text: String(point.positions) }),
      ...[point.optimum.toFixed(kFigureDigits), point.midpoint.toFixed(kFigureDigits), point.gain.toFixed(kFigureDigits),
        point.percent.toFixed(kPercentDigits)].map((text) => element('td', { text })))));
    this.draw();
  }

  draw() {
    const style = this.chartStyle;
    if (!style)
      return;
    const { context, width, height } = startChart(this.chart, style);
    const margin = { left: 44, right: 12, top: 10, bottom: 30 };
    const points = this.points();
    const top = Math.max(1, Math.ceil(Math.max(0, ...points.map((point) => point.percent))));
    const logMin = Math.log(kMinLabPositions);
    const logSpan = Math.log(kMaxLabPositions) - logMin;
    const x = (positions) => margin.left + ((width - margin.left - margin.right) * (Math.log(positions) - logMin)) / logSpan;
    const y = (percent) => margin.top + ((height - margin.top - margin.bottom) * (top - percent)) / top;

    drawAxes(context, margin, width, height);
    context.textAlign = 'right';
    context.textBaseline = 'middle';
    for (const percent of [0, top / 2, top])
      context.fillText(`${Number(percent.toFixed(1))} %`, margin.left - 4, y(percent));
    context.textAlign = 'center';
    context.textBaseline = 'top';
    for (const positions of [...kAxisLengths, kMaxLabPositions])
      context.fillText(String(positions), x(positions), height - margin.bottom + 3);
    context.fillText(lengthTexts.gainAxisX, (margin.left + width - margin.right) / 2, height - margin.bottom + 16);

    if (points.length === 0)
      return;
    context.strokeStyle = '#c33';
    context.fillStyle = '#c33';
    context.lineWidth = 2;
    context.beginPath();
    points.forEach((point, i) => (i === 0 ? context.moveTo : context.lineTo).call(context, x(point.positions), y(point.percent)));
    context.stroke();
    for (const point of points) {
      context.beginPath();
      context.arc(x(point.positions), y(point.percent), 3, 0, 2 * Math.PI);
      context.fill();
    }
  }

  // For the tests: every N computed, with its two means.
  state() {
    return this.points();
  }
}
