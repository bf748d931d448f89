// Exact figures for the table in use: its long-run mean steps per bean from the project's own
// evaluation in the worker, its gap to the optimum, and this session's live mean beside them.
import { element, figure } from './dom.js';
import { tr } from './texts.js';

export const kOptimalMean = 198.0061962813;
const kMeanDigits = 10;
const kTolerance = 1e-9;

export const kTableKinds = {
  bundled: '内置的 solution.txt',
  loaded: '打开的文件',
  solved: '刚求出的最优策略',
  midpoint: '就近原则',
};

export class FiguresPanel {
  constructor(lab) {
    this.lab = lab;
    const kind = figure(tr('当前策略'), 'lab-table-kind');
    const mean = figure(tr('平均每颗豆子（精确）'), 'lab-exact-mean');
    const gap = figure(tr('比最优多'), 'lab-optimum-gap');
    const live = figure(tr('本次游戏平均'), 'lab-live-mean');
    this.outputs = { kind: kind.output, mean: mean.output, gap: gap.output, live: live.output };
    this.work = element('span', { id: 'lab-exact-work', class: 'lab-note' });
    this.midpointButton = element('button', { type: 'button', id: 'lab-midpoint', onclick: () => lab.useMidpointRule() },
      tr('改用就近原则'));
    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-figures-title' },
      element('h2', { id: 'lab-figures-title', text: tr('精确数字') }),
      element('p', { class: 'lab-figures lab-figures-column', 'aria-live': 'polite' }, kind.row, mean.row, gap.row, this.work),
      element('p', { class: 'lab-figures' }, live.row),
      element('p', { class: 'lab-buttons' }, this.midpointButton));
  }

  computing(kind) {
    this.outputs.kind.value = tr(kTableKinds[kind]);
    this.outputs.mean.value = tr('正在计算……');
    this.outputs.gap.value = '';
    this.work.textContent = '';
  }

  show(message) {
    const mean = (message.lower + message.upper) / 2;
    // Within the evaluation's tolerance of the optimum is the optimum.
    const above = Math.abs(mean - kOptimalMean) < kTolerance ? 0 : mean - kOptimalMean;
    this.outputs.mean.value = mean.toFixed(kMeanDigits);
    this.outputs.gap.value = tr('%1 步（%2 %）', above.toFixed(kMeanDigits), ((above / kOptimalMean) * 100).toFixed(3));
    this.work.textContent = tr('%1 次扫描，%2 毫秒', message.sweeps, Math.round(message.ms));
  }

  showLive(steps, eaten) {
    this.outputs.live.value = eaten > 0 ? tr('%1 步', (steps / eaten).toFixed(3)) : '-';
  }
}
