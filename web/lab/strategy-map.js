// The whole strategy at a glance: one pixel per pair of beans (a to the right, b upwards), coloured
// by how far the threshold lies from the midpoint, as tarvik-strategy plot colours it; the pair
// shown in the scene marked. Pointing at the map (mouse, touch, pen, keyboard) tells the pair, its
// threshold and its midpoint; pressing or dragging drags the scene's beans there.
import { element } from './dom.js';
import { formatText, labTexts } from './language.js';

const kLegendTicks = 4;
const kKeyStep = 1;
const kShiftKeyStep = 10;
const kSharpBelow = 480;

// The plot's colour bar labels: four significant digits, no trailing zeros.
function legendLabel(value) {
  return String(Number(value.toPrecision(4)));
}

export class StrategyMap {
  constructor(lab) {
    this.lab = lab;
    this.positions = lab.positions;
    this.cursor = null;
    this.pressed = null;

    this.canvas = element('canvas', { id: 'lab-map', width: this.positions, height: this.positions, 'aria-hidden': 'true' });
    this.context = this.canvas.getContext('2d');
    this.mark = element('div', { class: 'lab-map-mark', 'aria-hidden': 'true' });
    this.cursorMark = element('div', { class: 'lab-map-cursor', 'aria-hidden': 'true', hidden: true });
    this.frame = element('div', {
      class: 'lab-map-frame', id: 'lab-map-frame', tabindex: 0, role: 'application',
      'aria-label': labTexts.mapLabel, 'aria-describedby': 'lab-map-help lab-map-info',
    }, this.canvas, this.mark, this.cursorMark);
    this.info = element('output', { id: 'lab-map-info', class: 'lab-map-info', 'aria-live': 'polite' });
    this.legendLabels = Array.from({ length: kLegendTicks + 1 }, () => element('span'));
    const legend = element('div', { class: 'lab-legend' },
      element('div', { class: 'lab-legend-bar', 'aria-hidden': 'true' }),
      element('div', { class: 'lab-legend-labels' }, ...this.legendLabels),
      element('p', { class: 'lab-legend-notes' }, labTexts.legendTitle, element('br'), labTexts.legendRed,
        element('br'), labTexts.legendBlue));

    this.section = element('section', { class: 'lab-part lab-map-part', 'aria-labelledby': 'lab-map-title' },
      element('h3', { id: 'lab-map-title', text: labTexts.mapTitle }),
      element('p', { id: 'lab-map-help', class: 'lab-help', text: labTexts.mapHelp }),
      element('div', { class: 'lab-map-row' },
        element('div', { class: 'lab-map-axes' },
          element('span', { class: 'lab-axis-b', text: labTexts.axisB }), this.frame,
          element('span', { class: 'lab-axis-a', text: labTexts.axisA })),
        legend),
      this.info);

    this.frame.addEventListener('pointerdown', (event) => this.press(event));
    this.frame.addEventListener('pointermove', (event) => this.move(event));
    this.frame.addEventListener('pointerup', (event) => this.release(event));
    this.frame.addEventListener('pointercancel', (event) => this.release(event));
    this.frame.addEventListener('keydown', (event) => this.key(event));
    this.frame.addEventListener('blur', () => { this.cursorMark.hidden = true; });
  }

  // The lab's line at another length: a map of that many pixels square (the page scales it), and
  // no mark of the scene's pair unless the scene's line is the map's.
  resize(positions) {
    this.positions = positions;
    this.canvas.width = positions;
    this.canvas.height = positions;
    this.cursor = null;
    this.cursorMark.hidden = true;
    this.mark.hidden = !this.lab.atScene();
    // A short line's few pixels as sharp squares; a long one's many as the browser shrinks them.
    this.canvas.style.imageRendering = positions < kSharpBelow ? 'pixelated' : '';
  }

  // RGBA bytes of positions^2 pixels from the page's module, or the worker's bitmap of them.
  draw(rgba, range) {
    const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, this.positions * this.positions * 4),
      this.positions, this.positions);
    this.context.putImageData(image, 0, 0);
    this.showRange(range);
  }

  drawBitmap(bitmap, range) {
    this.context.drawImage(bitmap, 0, 0);
    bitmap.close();
    this.showRange(range);
  }

  showRange(range) {
    this.legendLabels.forEach((label, i) => { label.textContent = legendLabel(range * (1 - (2 * i) / kLegendTicks)); });
  }

  // The pair under a pointer, clamped to the map.
  pairAt(event) {
    const box = this.canvas.getBoundingClientRect();
    const clamp = (value) => Math.min(this.positions - 1, Math.max(0, value));
    const a = clamp(Math.floor((event.clientX - box.left) * this.positions / box.width));
    const row = clamp(Math.floor((event.clientY - box.top) * this.positions / box.height));
    return { a, b: this.positions - 1 - row };
  }

  place(node, pair) {
    node.style.left = `${((pair.a + 0.5) * 100) / this.positions}%`;
    node.style.top = `${((this.positions - 1 - pair.b + 0.5) * 100) / this.positions}%`;
  }

  point(pair) {
    this.cursor = pair;
    this.place(this.cursorMark, pair);
    this.cursorMark.hidden = false;
    const threshold = this.lab.threshold(pair.a, pair.b);
    this.info.value = formatText(labTexts.pointedPair, pair.a, pair.b, threshold, (pair.a + pair.b + 1) >> 1);
    this.lab.pointed(pair);
  }

  // The scene's beans moved: the mark follows.
  showPair(beanA, beanB) {
    this.place(this.mark, { a: beanA, b: beanB });
  }

  press(event) {
    if (event.button !== 0)
      return;
    event.preventDefault();
    this.frame.focus({ preventScroll: true });
    this.frame.setPointerCapture(event.pointerId);
    this.pressed = event.pointerId;
    const pair = this.pairAt(event);
    this.point(pair);
    this.lab.dragBeans(pair.a, pair.b);
  }

  move(event) {
    const pair = this.pairAt(event);
    if (this.cursor && pair.a === this.cursor.a && pair.b === this.cursor.b)
      return;
    this.point(pair);
    if (this.pressed === event.pointerId)
      this.lab.dragBeans(pair.a, pair.b);
  }

  release(event) {
    if (this.pressed === event.pointerId)
      this.pressed = null;
  }

  key(event) {
    const step = event.shiftKey ? kShiftKeyStep : kKeyStep;
    const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, step], ArrowDown: [0, -step] };
    const start = this.cursor ?? this.lab.currentPair();
    const clamp = (value) => Math.min(this.positions - 1, Math.max(0, value));
    if (moves[event.key]) {
      const [da, db] = moves[event.key];
      this.point({ a: clamp(start.a + da), b: clamp(start.b + db) });
    } else if (event.key === 'Enter' || event.key === ' ') {
      this.point(start);
      this.lab.dragBeans(start.a, start.b);
    } else {
      return;
    }
    event.preventDefault();
  }
}
