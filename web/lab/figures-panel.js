// Exact figures for the table in use: its long-run mean steps per bean from the project's own
// evaluation in the worker, its gap to the optimum, and this session's live mean beside them.
import { element, figure } from './dom.js';
import { gapFigures, meanText } from './figure-digits.js';
import { guideTexts } from './guide-texts.js';
import { formatText, labTexts } from './language.js';

export const kOptimalMean = 198.0061962813;

export const kTableKinds = {
  bundled: labTexts.bundled,
  loaded: labTexts.loaded,
  solved: labTexts.solvedTable,
  midpoint: labTexts.midpoint,
};

export class FiguresPanel {
  constructor(lab) {
    this.lab = lab;
    const kind = figure(labTexts.tableInUse, 'lab-table-kind');
    const mean = figure(labTexts.exactMean, 'lab-exact-mean');
    const gap = figure(labTexts.aboveOptimum, 'lab-optimum-gap');
    const live = figure(labTexts.liveMean, 'lab-live-mean');
    this.outputs = { kind: kind.output, mean: mean.output, gap: gap.output, live: live.output };
    this.work = element('span', { id: 'lab-exact-work', class: 'lab-note' });
    this.midpointButton = element('button', { type: 'button', id: 'lab-midpoint', onclick: () => lab.useMidpointRule() },
      labTexts.useMidpoint);
    const help = (id, text) => element('span', { id, class: 'lab-figure-help', text });
    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-figures-title' },
      element('h3', { id: 'lab-figures-title', text: labTexts.figuresTitle }),
      element('p', { class: 'lab-figures lab-figures-column', }, kind.row, mean.row,
        help('lab-exact-mean-help', guideTexts.exactMeanHelp), gap.row, help('lab-optimum-gap-help', guideTexts.gapHelp), this.work),
      element('p', { class: 'lab-figures lab-figures-column' }, live.row, help('lab-live-mean-help', guideTexts.liveHelp)),
      element('p', { class: 'lab-buttons' }, this.midpointButton));
  }

  computing(kind) {
    this.outputs.kind.textContent = kTableKinds[kind];
    this.outputs.mean.textContent = labTexts.computing;
    this.outputs.gap.textContent = '';
    this.work.textContent = '';
  }

  // The optimum's bounds at the lab's length: at the scene's, the bundled table's evaluation (the
  // best known strategy there); at another, the mean of a solve there, once there was one.
  optimum() {
    const bundled = this.lab.bundledFigures;
    if (this.lab.atScene())
      return bundled ? { lower: bundled.lower, upper: bundled.upper } : { lower: kOptimalMean, upper: kOptimalMean };
    const mean = this.lab.optimum();
    return mean === null ? null : { lower: mean, upper: mean };
  }

  // Only the digits the bounds guarantee; the gap to the optimum with as many as it takes to
  // tell it from zero, or zero to within what the bounds allow.
  show(message) {
    this.outputs.mean.textContent = meanText(message.lower, message.upper, this.lab.positions);
    // At a length not yet solved the optimum is not known.
    const optimum = this.optimum();
    if (optimum === null) {
      this.outputs.gap.textContent = '-';
    } else {
      const gap = gapFigures(message, optimum, this.lab.positions);
      this.outputs.gap.textContent = gap.zero ? formatText(guideTexts.atOptimum, gap.within.toExponential(0))
        : formatText(labTexts.stepsPercent, gap.steps, gap.percent);
    }
    this.work.textContent = message.precomputed ? formatText(labTexts.evaluationBuilt, message.sweeps)
      : formatText(labTexts.evaluationWork, message.sweeps, Math.round(message.ms));
  }

  showLive(steps, eaten) {
    this.outputs.live.textContent = eaten > 0 ? formatText(labTexts.steps, (steps / eaten).toFixed(3)) : '-';
  }
}
