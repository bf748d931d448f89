// Why the red line lies where it does, for the scene's pair of beans (or the pair pointed at on
// the map): over the walker's positions w between the beans, the expected steps still to come
// when heading for the left bean and when heading for the right one, from the table's own
// relative values (the worker's evaluation). Heading for bean a costs |w - a| steps and then what
// is still to come standing on a with b waiting; the cheaper one wins, so the two lines cross at
// the red line, half the difference of the two orders' values away from the midpoint.
import { kTieMargin } from '../tarvik-constants.js';
import { drawAxes, element, startChart } from './dom.js';
import { guideTexts } from './guide-texts.js';
import { formatText } from './language.js';

const kDifferenceDigits = 2;
const kLeftColour = '#1f6fb4';
const kRightColour = '#c25a00';
const kRed = '#e01b24';

// A cell as every walker between the beans reads it: clamped to lo + 1..hi (hi when none stands between).
function effectiveThreshold(threshold, lo, hi) {
  if (hi - lo < 2)
    return hi;
  return Math.min(hi, Math.max(lo + 1, threshold));
}

// The line that the two orders' values place, by the solver's rule: left iff the right bean
// costs more than the left by more than the tie margin, a cost that falls by 2 a position.
export function lineOfValues(lo, hi, valueAtLo, valueAtHi) {
  const x = lo + hi + valueAtHi - valueAtLo - kTieMargin;
  return effectiveThreshold(Math.ceil(Math.min(2 * hi + 2, Math.max(2 * lo, x)) / 2), lo, hi);
}

// Everything the chart and its sentence say about beans a and b. `pairValues` holds, at [a][b],
// the steps still to come standing on a with b waiting (web/PairValues.h).
export function pairReason(table, pairValues, positions, a, b) {
  const lo = Math.min(a, b);
  const hi = Math.max(a, b);
  const midpoint = (lo + hi + 1) >> 1;
  const threshold = effectiveThreshold(table[lo * positions + hi], lo, hi);
  const reason = { lo, hi, midpoint, threshold, choice: hi - lo >= 2 };
  if (!reason.choice || !pairValues)
    return reason;
  reason.valueAtLo = pairValues[lo * positions + hi];
  reason.valueAtHi = pairValues[hi * positions + lo];
  // Heading left beats heading right by this much at the midpoint's real position (lo + hi) / 2.
  reason.difference = reason.valueAtHi - reason.valueAtLo;
  reason.crossing = (lo + hi + reason.difference) / 2;
  reason.line = lineOfValues(lo, hi, reason.valueAtLo, reason.valueAtHi);
  reason.shift = reason.threshold - midpoint;
  return reason;
}

// The sentence that says why: by how much and to which side of the midpoint, and from what.
export function reasonSentence(reason) {
  if (!reason.choice)
    return formatText(guideTexts.whyNoChoice, reason.lo, reason.hi);
  if (reason.difference === undefined)
    return guideTexts.whyComputing;
  const half = Math.abs(reason.difference) / 2;
  if (reason.line !== reason.threshold)
    return formatText(guideTexts.whyNotHere, reason.threshold, reason.crossing.toFixed(kDifferenceDigits), reason.line);
  if (reason.shift === 0)
    return formatText(guideTexts.whyMiddle, reason.midpoint, Math.abs(reason.difference).toFixed(kDifferenceDigits),
      half.toFixed(kDifferenceDigits));
  // The bean whose order leaves fewer steps to come is the one the line favours.
  const [favoured, other] = reason.shift > 0 ? [reason.lo, reason.hi] : [reason.hi, reason.lo];
  return formatText(reason.shift > 0 ? guideTexts.whyRight : guideTexts.whyLeft, reason.threshold, reason.midpoint,
    Math.abs(reason.shift), favoured, other, Math.abs(reason.difference).toFixed(kDifferenceDigits), half.toFixed(kDifferenceDigits));
}

export class WhyPanel {
  constructor(lab) {
    this.lab = lab;
    this.pairValues = null;
    this.pair = null;
    this.reason = null;
    this.chart = element('canvas', { id: 'lab-why-chart', class: 'lab-why-chart', role: 'img' });
    this.sentence = element('p', { id: 'lab-why-sentence', class: 'lab-why-sentence' });
    this.legend = [kLeftColour, kRightColour].map((colour, side) => {
      const name = element('span');
      const entry = element('span', { class: `lab-why-key lab-why-key-${side === 0 ? 'left' : 'right'}` },
        element('span', { class: 'lab-why-swatch', 'aria-hidden': 'true', style: `border-color: ${colour}` }), name);
      return { entry, name };
    });
    this.section = element('section', { class: 'lab-part', id: 'lab-why', 'aria-labelledby': 'lab-why-title' },
      element('h3', { id: 'lab-why-title', text: guideTexts.whyTitle }),
      element('p', { class: 'lab-help', text: guideTexts.whyHelp }),
      element('p', { class: 'lab-why-legend' }, ...this.legend.map((key) => key.entry)),
      this.chart, this.sentence);
    this.chartStyle = null;
    new ResizeObserver(() => {
      const style = getComputedStyle(this.chart);
      this.chartStyle = { width: this.chart.clientWidth, height: this.chart.clientHeight, color: style.color,
        font: `11px ${style.fontFamily}` };
      this.draw();
    }).observe(this.chart);
  }

  // The table in use changed: its values come with its evaluation.
  forget() {
    this.pairValues = null;
    this.refresh();
  }

  useValues(pairValues) {
    this.pairValues = pairValues;
    this.refresh();
  }

  show(a, b) {
    if (this.pair && this.pair.a === a && this.pair.b === b)
      return;
    this.pair = { a, b };
    this.refresh();
  }

  refresh() {
    if (!this.pair)
      return;
    this.reason = pairReason(this.lab.table(), this.pairValues, this.lab.positions, this.pair.a, this.pair.b);
    const reason = this.reason;
    this.sentence.textContent = reasonSentence(reason);
    this.legend[0].name.textContent = formatText(guideTexts.whyHeading, reason.lo);
    this.legend[1].name.textContent = formatText(guideTexts.whyHeading, reason.hi);
    const crossing = reason.crossing === undefined ? '-' : reason.crossing.toFixed(kDifferenceDigits);
    this.chart.setAttribute('aria-label', formatText(guideTexts.whyChartLabel, reason.lo, reason.hi, crossing,
      reason.threshold, reason.midpoint));
    this.draw();
  }

  // The two lines over w = lo..hi, the midpoint dashed, the red line, the crossing ringed.
  draw() {
    const style = this.chartStyle;
    const reason = this.reason;
    if (!style || !reason)
      return;
    const { context, width, height } = startChart(this.chart, style);
    const margin = { left: 56, right: 12, top: 10, bottom: 34 };
    const { lo, hi } = reason;
    const x = (w) => margin.left + ((width - margin.left - margin.right) * (w - lo)) / Math.max(1, hi - lo);

    drawAxes(context, margin, width, height);
    context.textAlign = 'center';
    context.textBaseline = 'top';
    const ticks = new Set([lo, reason.midpoint, hi]);
    for (const w of ticks)
      context.fillText(String(w), x(w), height - margin.bottom + 3);
    context.fillText(guideTexts.whyAxisW, (margin.left + width - margin.right) / 2, height - margin.bottom + 17);
    context.save();
    context.translate(10, (margin.top + height - margin.bottom) / 2);
    context.rotate(-Math.PI / 2);
    context.textBaseline = 'top';
    context.fillText(guideTexts.whyAxisSteps, 0, 0);
    context.restore();
    if (!reason.choice || reason.difference === undefined)
      return;

    const left = (w) => w - lo + reason.valueAtLo;
    const right = (w) => hi - w + reason.valueAtHi;
    const values = [left(lo), left(hi), right(lo), right(hi)];
    const top = Math.max(...values);
    const bottom = Math.min(...values);
    const pad = Math.max(1, (top - bottom) * 0.05);
    const y = (value) => margin.top + ((height - margin.top - margin.bottom) * (top + pad - value)) / (top - bottom + 2 * pad);
    context.textAlign = 'right';
    context.textBaseline = 'middle';
    for (const value of [bottom, top])
      context.fillText(value.toFixed(1), margin.left - 4, y(value));

    context.setLineDash([3, 3]);
    context.beginPath();
    context.moveTo(x(reason.midpoint), margin.top);
    context.lineTo(x(reason.midpoint), height - margin.bottom);
    context.stroke();
    context.setLineDash([]);

    context.strokeStyle = kRed;
    context.lineWidth = 2;
    context.beginPath();
    context.moveTo(x(reason.threshold), margin.top);
    context.lineTo(x(reason.threshold), height - margin.bottom);
    context.stroke();
    // The line's position under it, where it does not crowd the other numbers of the axis.
    const kLabelRoom = 28;
    if ([...ticks].every((w) => Math.abs(x(w) - x(reason.threshold)) >= kLabelRoom)) {
      context.fillStyle = kRed;
      context.textAlign = 'center';
      context.textBaseline = 'top';
      context.fillText(String(reason.threshold), x(reason.threshold), height - margin.bottom + 3);
      context.fillStyle = style.color;
    }

    // The right bean's line dashed as well as coloured, for readers who do not tell the two apart.
    for (const [cost, colour, dash] of [[left, kLeftColour, []], [right, kRightColour, [8, 4]]]) {
      context.strokeStyle = colour;
      context.setLineDash(dash);
      context.lineWidth = 2;
      context.beginPath();
      context.moveTo(x(lo), y(cost(lo)));
      context.lineTo(x(hi), y(cost(hi)));
      context.stroke();
    }
    context.setLineDash([]);
    if (reason.crossing >= lo && reason.crossing <= hi) {
      context.strokeStyle = style.color;
      context.lineWidth = 1.5;
      context.beginPath();
      context.arc(x(reason.crossing), y(left(reason.crossing)), 5, 0, 2 * Math.PI);
      context.stroke();
    }
  }
}
