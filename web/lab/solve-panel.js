// Solving live: the project's solver in the worker, its sweeps, bounds and time as they come, the
// gap between the bounds on a log scale, the map of the strategy so far every few sweeps, and a
// Stop. The solved table becomes the table in use, read by the world's own reader from the very
// solution.txt that the download link hands out.
import { kLabTolerance } from '../tarvik-constants.js';
import { drawAxes, element, figure, startChart } from './dom.js';
import { formatText, labTexts } from './language.js';

// The map of the strategy so far, every this many sweeps, but not more often than the panel is
// shown (kShowEveryMs): a map costs the worker a few sweeps' time.
const kMapEvery = 4;
const kChartFloor = 1e-11;
const kBoundDigits = 10;
const kShowEveryMs = 200;

export class SolvePanel {
  constructor(lab) {
    this.lab = lab;
    this.log = [];
    this.solving = false;
    this.downloadUrl = null;

    this.solveButton = element('button', { type: 'button', id: 'lab-solve', onclick: () => this.start() }, labTexts.solve);
    this.stopButton = element('button', { type: 'button', id: 'lab-stop', disabled: true, onclick: () => this.stop() }, labTexts.stop);
    this.download = element('a', { id: 'lab-download', download: 'solution.txt', hidden: true }, labTexts.download);
    const sweeps = figure(labTexts.sweeps, 'lab-sweeps');
    const lower = figure(labTexts.lower, 'lab-lower');
    const upper = figure(labTexts.upper, 'lab-upper');
    const gap = figure(labTexts.gap, 'lab-gap');
    const time = figure(labTexts.time, 'lab-time');
    this.outputs = { sweeps: sweeps.output, lower: lower.output, upper: upper.output, gap: gap.output, time: time.output };
    this.status = element('p', { id: 'lab-solve-status', class: 'lab-status', 'aria-live': 'polite' });
    this.chart = element('canvas', { id: 'lab-gap-chart', class: 'lab-chart', role: 'img', 'aria-label': labTexts.chartLabel });

    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-solve-title' },
      element('h3', { id: 'lab-solve-title', text: labTexts.solveTitle }),
      element('p', { class: 'lab-buttons' }, this.solveButton, this.stopButton, this.download),
      element('p', { class: 'lab-figures' }, sweeps.row, lower.row, upper.row, gap.row, time.row),
      this.chart, this.status);
    this.showFigures({ sweeps: 0, lower: NaN, upper: NaN, ms: NaN });

    // Reports come faster than the eye needs them: the latest is shown five times a second, and the
    // chart's size and style are read only when they change, so that no report makes the page lay
    // itself out.
    this.pending = { figures: null, map: null, chart: false };
    this.framePending = false;
    this.chartStyle = null;
    new ResizeObserver(() => {
      const style = getComputedStyle(this.chart);
      this.chartStyle = { width: this.chart.clientWidth, height: this.chart.clientHeight, color: style.color, font: `11px ${style.fontFamily}` };
      this.render({ chart: true });
    }).observe(this.chart);
  }

  render(what) {
    Object.assign(this.pending, what);
    if (this.framePending)
      return;
    this.framePending = true;
    setTimeout(() => requestAnimationFrame(() => {
      this.framePending = false;
      const { figures, map, chart } = this.pending;
      this.pending = { figures: null, map: null, chart: false };
      if (figures)
        this.showFigures(figures);
      if (map && this.solving)
        this.showMap(map);
      if (chart)
        this.drawChart();
    }), kShowEveryMs);
  }

  showMap(message) {
    if (message.bitmap)
      this.lab.map.drawBitmap(message.bitmap, message.range);
    else
      this.lab.map.draw(message.rgba, message.range);
  }

  start() {
    if (this.solving)
      return;
    this.solving = true;
    this.lab.steps.solveStarted();
    this.log = [];
    this.solveButton.disabled = true;
    this.stopButton.disabled = false;
    this.status.textContent = labTexts.solving;
    this.render({ figures: { sweeps: 0, lower: NaN, upper: NaN, ms: 0 }, chart: true });
    this.lab.worker.run({ job: 'solve', mapEvery: kMapEvery, mapGapMs: kShowEveryMs, keepSweeps: this.lab.steps.wanted,
      positions: this.lab.positions }, [], {
      sweep: (message) => this.sweep(message),
      map: (message) => {
        if (this.pending.map && this.pending.map.bitmap)
          this.pending.map.bitmap.close();
        this.render({ map: message });
      },
      solved: (message) => this.solved(message),
      failed: () => {
        this.lab.steps.solveStopped();
        this.finish(labTexts.jobFailed);
      },
    });
  }

  stop() {
    if (!this.solving)
      return;
    this.lab.worker.cancel('solve');
    this.lab.steps.solveStopped();
    const last = this.log[this.log.length - 1];
    this.finish(formatText(labTexts.stopped, last ? last.sweeps : 0));
    this.lab.redrawMap(); // the table in use, not the strategy half solved
  }

  sweep(message) {
    this.log.push({ sweeps: message.sweeps, lower: message.lower, upper: message.upper, ms: message.ms });
    this.render({ figures: message, chart: true });
    if (this.lab.onSweep)
      this.lab.onSweep(message);
  }

  solved(message) {
    this.lab.steps.solved(message);
    this.render({ figures: message, chart: true });
    if (!message.converged || message.solution.length === 0) {
      this.finish(labTexts.notConverged);
      return;
    }
    if (this.downloadUrl)
      URL.revokeObjectURL(this.downloadUrl);
    const file = new Blob([message.solution], { type: 'text/plain' });
    this.downloadUrl = URL.createObjectURL(file);
    this.download.href = this.downloadUrl;
    this.download.hidden = false;
    this.finish(labTexts.solved);
    this.lab.useSolvedTable(file, message);
  }

  finish(text) {
    this.solving = false;
    this.solveButton.disabled = false;
    this.stopButton.disabled = true;
    this.status.textContent = text;
    if (this.lab.onSolveEnd)
      this.lab.onSolveEnd(text);
  }

  showFigures({ sweeps, lower, upper, ms }) {
    const bound = (value) => (Number.isFinite(value) ? value.toFixed(kBoundDigits) : '-');
    this.outputs.sweeps.textContent = Number.isFinite(ms) ? String(sweeps) : '-';
    this.outputs.lower.textContent = bound(lower);
    this.outputs.upper.textContent = bound(upper);
    this.outputs.gap.textContent = Number.isFinite(upper - lower) ? (upper - lower).toExponential(2) : '-';
    this.outputs.time.textContent = Number.isFinite(ms) ? formatText(labTexts.milliseconds, Math.round(ms)) : '-';
  }

  // The gap by sweep, log scale, from the first gap down to below the tolerance (dashed).
  drawChart() {
    const style = this.chartStyle;
    if (!style)
      return;
    const { context, width, height } = startChart(this.chart, style);
    const margin = { left: 44, right: 8, top: 8, bottom: 18 };

    const gaps = this.log.map((entry) => Math.max(entry.upper - entry.lower, kChartFloor));
    const top = Math.ceil(Math.log10(Math.max(1, ...gaps)));
    const bottom = Math.log10(kChartFloor);
    const lastSweep = Math.max(10, this.log.length ? this.log[this.log.length - 1].sweeps : 0);
    const x = (sweep) => margin.left + ((width - margin.left - margin.right) * sweep) / lastSweep;
    const y = (gap) => margin.top + ((height - margin.top - margin.bottom) * (top - Math.log10(gap))) / (top - bottom);

    drawAxes(context, margin, width, height);
    context.textAlign = 'right';
    context.textBaseline = 'middle';
    for (let power = top; power >= bottom; power -= Math.max(1, Math.ceil((top - bottom) / 4)))
      context.fillText(`1e${power}`, margin.left - 4, y(10 ** power));
    context.textAlign = 'center';
    context.textBaseline = 'top';
    context.fillText('0', x(0), height - margin.bottom + 3);
    context.fillText(String(lastSweep), x(lastSweep), height - margin.bottom + 3);

    context.setLineDash([4, 3]);
    context.beginPath();
    context.moveTo(margin.left, y(kLabTolerance));
    context.lineTo(width - margin.right, y(kLabTolerance));
    context.stroke();
    context.setLineDash([]);

    if (gaps.length === 0)
      return;
    context.strokeStyle = '#c33';
    context.lineWidth = 2;
    context.beginPath();
    this.log.forEach((entry, i) => {
      const point = [x(entry.sweeps), y(gaps[i])];
      if (i === 0)
        context.moveTo(...point);
      else
        context.lineTo(...point);
    });
    context.stroke();
  }
}
