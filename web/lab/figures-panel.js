// Exact figures for the table in use: its long-run mean steps per bean from the project's own
// evaluation in the worker, its gap to the optimum, and this session's live mean beside them.
import { kLabTolerance } from '../tarvik-constants.js';
import { element, figure } from './dom.js';
import { formatText, labTexts } from './language.js';

export const kOptimalMean = 198.0061962813;
const kMeanDigits = 10;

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
    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-figures-title' },
      element('h3', { id: 'lab-figures-title', text: labTexts.figuresTitle }),
      element('p', { class: 'lab-figures lab-figures-column', }, kind.row, mean.row, gap.row, this.work),
      element('p', { class: 'lab-figures' }, live.row),
      element('p', { class: 'lab-buttons' }, this.midpointButton));
  }

  computing(kind) {
    this.outputs.kind.textContent = kTableKinds[kind];
    this.outputs.mean.textContent = labTexts.computing;
    this.outputs.gap.textContent = '';
    this.work.textContent = '';
  }

  show(message) {
    const mean = (message.lower + message.upper) / 2;
    // Within the evaluation's tolerance of the optimum is the optimum; at a length not yet solved
    // the optimum is not known.
    const optimum = this.lab.optimum();
    const above = optimum === null || Math.abs(mean - optimum) < kLabTolerance ? 0 : mean - optimum;
    this.outputs.mean.textContent = mean.toFixed(kMeanDigits);
    this.outputs.gap.textContent = optimum === null ? '-'
      : formatText(labTexts.stepsPercent, above.toFixed(kMeanDigits), ((above / optimum) * 100).toFixed(3));
    this.work.textContent = message.precomputed ? formatText(labTexts.evaluationBuilt, message.sweeps)
      : formatText(labTexts.evaluationWork, message.sweeps, Math.round(message.ms));
  }

  showLive(steps, eaten) {
    this.outputs.live.textContent = eaten > 0 ? formatText(labTexts.steps, (steps / eaten).toFixed(3)) : '-';
  }
}
