// A race: two worlds from one seed, the table in use above and the midpoint rule below, ticking
// together every 30 ms at the chosen speed, each drawn by the scene's own code. Both draw the same
// beans in the same order; the table in use eats them sooner. Each lane is laid out as the scene
// is: at a whole scale of the screen's pixels, in strips where the page is narrow, so that its
// ticks are even and its labels as legible as the scene's.
import { Redraw, kMaxScale, kSceneButtonRows, kTickMs } from '../tarvik-constants.js';
import { sceneLayout } from '../page-layout.js';
import { element, formatCount } from './dom.js';
import { formatText, labTexts } from './language.js';
import { FastForwardPanel, differenceSentence } from './race-stats.js';

const kLanes = 2;
const kSpeeds = [1, 3, 7, 15, 31, 63, 127, 255];
const kStartSpeed = 255;
const kMaxSeed = 0xFFFFFFFF;
const kLaneNames = [labTexts.tableWorld, labTexts.midpointWorld];

export class RacePanel {
  constructor(lab) {
    this.lab = lab;
    this.module = lab.module;
    this.timer = null;
    this.ticks = 0;

    this.seedInput = element('input', {
      id: 'lab-race-seed', type: 'number', min: 0, max: kMaxSeed, step: 1, value: Math.floor(Date.now() / 1000) >>> 0,
    });
    this.speedSelect = element('select', { id: 'lab-race-speed', onchange: () => this.changeSpeed() },
      ...kSpeeds.map((speed) => element('option', { value: speed, selected: speed === kStartSpeed }, String(speed))));
    this.runButton = element('button', { type: 'button', id: 'lab-race-run', onclick: () => this.toggle() }, labTexts.start);
    this.restartButton = element('button', { type: 'button', id: 'lab-race-restart', onclick: () => this.restart() },
      labTexts.restart);
    // The race's worlds exist from the start (waiting for Start).
    this.module._tarvik_race_start(this.seed(), this.speed());
    this.layout = null;
    this.lanes = kLaneNames.map((name, lane) => {
      const canvas = element('canvas', { id: `lab-race-${lane}`, class: 'lab-race-canvas', role: 'img', 'aria-label': name });
      const counts = element('span', { id: `lab-race-counts-${lane}`, class: 'lab-value' });
      const caption = element('figcaption', {}, element('span', { class: 'lab-race-name', text: name }), ' ', counts);
      return { canvas, context: canvas.getContext('2d'), counts, figure: element('figure', { class: 'lab-race-lane' }, caption, canvas), paintPending: false };
    });
    this.difference = element('span', { id: 'lab-race-difference', class: 'lab-race-difference' });
    this.fastForward = new FastForwardPanel(lab, this);

    this.section = element('section', { class: 'lab-part lab-race-part', 'aria-labelledby': 'lab-race-title' },
      element('h3', { id: 'lab-race-title', text: labTexts.raceTitle }),
      element('p', { class: 'lab-help', text: labTexts.raceHelp }),
      element('p', { class: 'lab-buttons' },
        element('label', { for: 'lab-race-seed' }, labTexts.seed), this.seedInput,
        element('label', { for: 'lab-race-speed' }, labTexts.speed), this.speedSelect,
        this.runButton, this.restartButton),
      ...this.lanes.map((lane) => lane.figure),
      element('p', {}, this.difference), this.fastForward.section);
    this.show();
    // Laid out again for a new width or a new devicePixelRatio, as the scene is.
    const observer = new ResizeObserver(() => this.lay());
    observer.observe(this.section);
    observer.observe(document.querySelector('main'));
  }

  // Both lanes at the layout for the scene's width, each lined up under the scene (reaching into
  // the section's margin), so that it starts on the same whole device pixel as the scene; a new
  // layout repaints them whole.
  lay() {
    const ratio = window.devicePixelRatio || 1;
    const main = document.querySelector('main');
    const style = getComputedStyle(main);
    const available = main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (available <= 0)
      return;
    const left = main.getBoundingClientRect().left + parseFloat(style.paddingLeft);
    for (const entry of this.lanes)
      entry.canvas.style.marginLeft = `${left - entry.figure.getBoundingClientRect().left}px`;
    const next = sceneLayout.choose({ available, room: Infinity, ratio, maxScale: kMaxScale });
    const same = this.layout && ['scale', 'cssPerPixel', 'canvasWidth', 'canvasHeight'].every((key) => this.layout[key] === next[key])
      && this.layout.ratio === ratio;
    if (same)
      return;
    this.layout = { ...next, ratio };
    this.lanes.forEach((entry, lane) => {
      this.module._tarvik_race_set_scale(lane, next.scale);
      entry.canvas.width = next.canvasWidth;
      entry.canvas.height = next.canvasHeight;
      entry.canvas.style.width = `${next.cssWidth}px`;
      entry.canvas.style.height = `${next.cssHeight}px`;
      sceneLayout.paintGaps(entry.context, next, getComputedStyle(document.body).backgroundColor);
      this.paint(lane);
    });
  }

  // Both worlds at their start, waiting for Start.
  show() {
    this.module._tarvik_race_start(this.seed(), this.speed());
    for (let lane = 0; lane < kLanes; ++lane)
      this.paint(lane);
    this.showCounts();
  }

  seed() {
    const value = Number(this.seedInput.value);
    return Number.isInteger(value) && value >= 0 && value <= kMaxSeed ? value : 0;
  }

  speed() {
    return Number(this.speedSelect.value);
  }

  // Both worlds afresh from the seed, with the table in use as it is now.
  restart() {
    this.ticks = 0;
    this.show();
    this.run(true);
  }

  // Before the first tick, a start takes the table in use as it is then.
  toggle() {
    if (this.ticks === 0)
      this.restart();
    else
      this.run(this.timer === null);
  }

  run(on) {
    if (on && this.timer === null)
      this.timer = setInterval(() => this.tick(), kTickMs);
    else if (!on && this.timer !== null) {
      clearInterval(this.timer);
      this.timer = null;
    }
    this.runButton.textContent = on ? labTexts.pause : labTexts.goOn;
  }

  changeSpeed() {
    this.module._tarvik_race_set_speed(this.speed());
  }

  tick() {
    ++this.ticks;
    const redraws = this.module._tarvik_race_tick();
    for (let lane = 0; lane < kLanes; ++lane) {
      const redraw = (redraws >> (2 * lane)) & 3;
      if (redraw === Redraw.All)
        this.invalidate(lane);
      else if (redraw === Redraw.WalkerBand)
        this.paintBand(lane);
    }
    this.showCounts();
  }

  // The scene's texts go through the page's text cells; the race leaves them as the scene had them.
  withCells(draw) {
    const cells = this.module.canvasText.cells;
    const kept = cells.length;
    draw();
    cells.length = kept;
  }

  image(lane) {
    const width = this.module._tarvik_race_width(lane);
    const height = this.module._tarvik_race_height(lane);
    return new ImageData(new Uint8ClampedArray(this.module.HEAPU8.buffer, this.module._tarvik_race_rgba(lane), width * height * 4),
      width, height);
  }

  invalidate(lane) {
    const entry = this.lanes[lane];
    if (entry.paintPending)
      return;
    entry.paintPending = true;
    requestAnimationFrame(() => this.paint(lane));
  }

  paint(lane) {
    this.lanes[lane].paintPending = false;
    if (!this.layout)
      return;
    this.withCells(() => this.module._tarvik_race_draw_all(lane));
    this.clearButtons(lane);
    sceneLayout.paintRows(this.lanes[lane].context, this.image(lane), this.layout, 0, this.module._tarvik_race_height(lane) - 1);
  }

  // The scene's "Stop", "+" and "-" along its top do nothing in a lane (the race has its own
  // buttons): their rows, above the red line, are left white.
  clearButtons(lane) {
    const width = this.module._tarvik_race_width(lane);
    const rows = sceneLayout.dev(kSceneButtonRows, this.layout.scale);
    new Uint8Array(this.module.HEAPU8.buffer, this.module._tarvik_race_rgba(lane), width * rows * 4).fill(0xFF);
  }

  paintBand(lane) {
    if (!this.layout)
      return;
    const first = this.module._tarvik_race_band_first_row(lane);
    const last = this.module._tarvik_race_band_last_row(lane);
    this.withCells(() => this.module._tarvik_race_draw_walker_band(lane));
    sceneLayout.paintRows(this.lanes[lane].context, this.image(lane), this.layout, first, last);
  }

  counts(lane) {
    const eaten = this.module._tarvik_race_eaten(lane);
    const steps = this.module._tarvik_race_steps(lane);
    return { eaten, steps, mean: eaten > 0 ? steps / eaten : NaN };
  }

  showCounts() {
    const counts = [0, 1].map((lane) => this.counts(lane));
    counts.forEach((count, lane) => {
      this.lanes[lane].counts.textContent = formatText(labTexts.laneCounts, formatCount(count.eaten),
        Number.isFinite(count.mean) ? count.mean.toFixed(3) : '-');
    });
    const difference = counts[1].mean - counts[0].mean;
    this.difference.textContent = Number.isFinite(difference) ? differenceSentence(difference) : '';
  }

  // For the tests: both worlds' counts, positions and the beans each placed, in order.
  state() {
    return [0, 1].map((lane) => {
      const count = this.module._tarvik_race_placed_count(lane);
      const pointer = this.module._tarvik_race_placed(lane) >> 2;
      return {
        ...this.counts(lane),
        beanA: this.module._tarvik_race_bean_a(lane), beanB: this.module._tarvik_race_bean_b(lane),
        walker: this.module._tarvik_race_walker(lane), placed: Array.from(this.module.HEAP32.subarray(pointer, pointer + count)),
      };
    });
  }
}
