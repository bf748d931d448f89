// The race far ahead: both worlds eat 100,000 beans in the lab's worker, from the race's seed, and
// the difference of their mean steps per bean is shown with its 95 % interval (paired bean by
// bean: the n-th bean lies at the same place in both worlds) beside the exact difference from the
// two tables' exact means. Every sentence follows the sign of what it reports.
import { element, formatCount } from './dom.js';
import { formatText, labTexts } from './language.js';
import { raceTexts } from './length-race-texts.js';

export const kFastForwardBeans = 100000;
const kDigits = 3;
const kExactDigits = 4;

// The table in use against the nearer bean, by `saved` = the nearer bean's mean minus the table's.
export function differenceSentence(saved, digits = kDigits) {
  const shown = Math.abs(saved).toFixed(digits);
  if (Number(shown) === 0)
    return raceTexts.same;
  return formatText(saved > 0 ? raceTexts.fewer : raceTexts.more, shown);
}

// What a 95 % interval of the steps saved says: better, worse, or not yet told apart.
export function verdict(lower, upper) {
  if (lower > 0)
    return raceTexts.better;
  if (upper < 0)
    return raceTexts.worse;
  return raceTexts.open;
}

export class FastForwardPanel {
  constructor(lab, race) {
    this.lab = lab;
    this.race = race;
    this.result = null;
    this.running = false;
    this.button = element('button', { type: 'button', id: 'lab-race-fast-forward', onclick: () => this.start() },
      formatText(raceTexts.fastForward, formatCount(kFastForwardBeans)));
    this.status = element('p', { id: 'lab-ff-status', class: 'lab-status', 'aria-live': 'polite' });
    this.sentence = element('p', { id: 'lab-ff-difference', class: 'lab-ff-difference' });
    this.interval = element('p', { id: 'lab-ff-interval' });
    this.exact = element('p', { id: 'lab-ff-exact' });
    this.lanes = element('p', { id: 'lab-ff-lanes', class: 'lab-figures' });
    this.method = element('p', { id: 'lab-ff-method', class: 'lab-help' });
    this.section = element('div', { class: 'lab-ff', role: 'group', 'aria-labelledby': 'lab-race-fast-forward' },
      element('p', { class: 'lab-help', text: formatText(raceTexts.fastForwardHelp, formatCount(kFastForwardBeans)) }),
      element('p', { class: 'lab-buttons' }, this.button),
      this.status, this.sentence, this.interval, this.exact, this.lanes, this.method);
  }

  // The scene's table as it is now, and the race's seed.
  start() {
    if (this.running)
      return;
    this.running = true;
    this.button.disabled = true;
    this.status.textContent = raceTexts.running;
    const table = this.lab.sceneTable().slice();
    const tableMean = this.sceneTableMean();
    const seed = this.race.seed();
    // Without the lab's own exact figures for it, the worker evaluates the table as well.
    this.lab.worker.run({ job: 'fastForward', seed, beans: kFastForwardBeans, table, evaluateTable: tableMean === null },
      [table.buffer], {
        fastForwarded: (message) => this.show({ ...message, seed, tableMean: tableMean ?? message.tableMean }),
        failed: () => this.ended(labTexts.jobFailed),
      });
  }

  // The exact mean of the scene's table from the lab's own evaluation, where the lab has one for it.
  sceneTableMean() {
    const evaluation = this.lab.evaluation;
    if (!this.lab.atScene() || !evaluation)
      return null;
    return (evaluation.lower + evaluation.upper) / 2;
  }

  // The button back for another try, with what became of this one.
  ended(text) {
    this.running = false;
    this.button.disabled = false;
    this.status.textContent = text;
  }

  show(message) {
    this.running = false;
    this.button.disabled = false;
    const { lanes, difference, midpoint, tableMean } = message;
    const exact = tableMean === null || tableMean === undefined ? null : midpoint.mean - tableMean;
    this.result = { seed: message.seed, lanes, difference, midpointMean: midpoint.mean, tableMean, exact, ms: message.ms };
    this.status.textContent = formatText(raceTexts.done, formatCount(lanes[0].beans), Math.round(message.ms));
    this.sentence.textContent = differenceSentence(difference.mean);
    this.interval.textContent = `${formatText(raceTexts.interval, difference.lower.toFixed(kDigits), difference.upper.toFixed(kDigits))} `
      + verdict(difference.lower, difference.upper);
    this.exact.textContent = exact === null ? raceTexts.exactPending
      : formatText(raceTexts.exact, exact.toFixed(kExactDigits), midpoint.mean.toFixed(kExactDigits), tableMean.toFixed(kExactDigits));
    const names = [labTexts.tableWorld, labTexts.midpointWorld];
    this.lanes.replaceChildren(...lanes.map((lane, i) => element('span', { class: 'lab-figure', text:
      formatText(raceTexts.laneTotal, names[i], formatCount(lane.steps), (lane.steps / lane.beans).toFixed(kDigits)) })));
    const halfWidth = (difference.upper - difference.lower) / 2;
    this.method.textContent = formatText(raceTexts.method, formatCount(lanes[0].beans), difference.batches,
      difference.lagOne.toFixed(2), difference.plainHalfWidth.toFixed(kDigits), halfWidth.toFixed(kDigits));
  }

  state() {
    return this.result;
  }
}
