// Where the nearer bean is wrong: the pairs where the table in use sends some walkers to the
// farther bean, in families of neighbouring pairs, the largest departures first, with the steps
// saved. Choosing a family drags the scene's beans and walker to its largest departure.
import { departureFamilies, rangeText } from './departure-families.js';
import { element, formatCount } from './dom.js';
import { guideTexts } from './guide-texts.js';
import { formatText, labTexts } from './language.js';

const kShownAtOnce = 20;
const kSavedDigits = 2;

export class DeparturesPanel {
  constructor(lab) {
    this.lab = lab;
    this.fields = new Int16Array(0);
    this.savings = new Float32Array(0);
    this.shown = 0;
    this.summary = element('p', { id: 'lab-departures-summary', 'aria-live': 'polite' });
    this.list = element('ol', { id: 'lab-departures', class: 'lab-departures' });
    this.more = element('button', { type: 'button', id: 'lab-departures-more', hidden: true, onclick: () => this.showMore() },
      labTexts.showMore);
    this.families = [];
    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-departures-title' },
      element('h3', { id: 'lab-departures-title', text: labTexts.departuresTitle }),
      element('p', { id: 'lab-departures-help', class: 'lab-help', text: guideTexts.departuresHelp }),
      this.summary, this.list, this.more);
  }

  computing() {
    this.families = [];
    this.summary.textContent = labTexts.computing;
    this.list.replaceChildren();
    this.more.hidden = true;
  }

  // The worker's list: six fields a departure (a, b, threshold, midpoint, first and last walker),
  // the steps saved, and the count of states covered.
  show({ fields, savings, states }) {
    this.fields = fields;
    this.savings = savings;
    this.families = departureFamilies(fields, savings, this.lab.positions);
    this.shown = 0;
    this.list.replaceChildren();
    this.summary.textContent = savings.length > 0
      ? `${formatText(labTexts.departuresSummary, formatCount(savings.length), formatCount(states))} `
        + formatText(guideTexts.families, formatCount(this.families.length))
      : labTexts.noDepartures;
    this.showMore();
  }

  showMore() {
    const end = Math.min(this.families.length, this.shown + kShownAtOnce);
    for (; this.shown < end; ++this.shown) {
      const family = this.families[this.shown];
      const text = formatText(family.right ? guideTexts.familyRight : guideTexts.familyLeft, rangeText(family.a),
        rangeText(family.b), formatCount(family.count), family.size, family.saved.toFixed(kSavedDigits));
      const button = element('button', { type: 'button', class: 'lab-link' }, text);
      button.addEventListener('click', () => this.choose(family, button));
      this.list.append(element('li', {}, button));
    }
    this.more.hidden = this.shown >= this.families.length;
  }

  // The family's largest departure, with the walker nearest the midpoint, where the saving is largest.
  choose(family, button) {
    const departure = family.lead;
    const walker = departure.threshold > departure.midpoint ? departure.first : departure.last;
    this.lab.showState(departure.a, departure.b, walker, button, button);
  }
}
