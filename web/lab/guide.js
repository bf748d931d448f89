// The words for a newcomer that sit beside the lab's parts: the opening that states the game, its
// goal and the red line, and what the solve's figures and chart mean.
import { element } from './dom.js';
import { guideTexts } from './guide-texts.js';
import { formatText } from './language.js';

export function openingText(lab) {
  return formatText(guideTexts.opening, lab.positions);
}

// The solve's sweeps, bounds and gap, and its chart's axes, explained where they stand.
export function annotate(lab) {
  const solve = lab.solve.section;
  const title = solve.querySelector('h3');
  if (title)
    title.after(element('p', { id: 'lab-solve-help', class: 'lab-help', text: guideTexts.solveHelp }));
  const chart = solve.querySelector('#lab-gap-chart');
  if (chart) {
    chart.before(element('p', { id: 'lab-gap-chart-help', class: 'lab-help', text: guideTexts.chartHelp }));
    chart.setAttribute('aria-describedby', 'lab-gap-chart-help');
  }
}
