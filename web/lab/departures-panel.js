// Where the nearer bean is wrong: the pairs where the table in use sends some walkers to the
// farther bean, the largest departures first, with the walkers concerned and the steps saved.
// Choosing one drags the scene's beans and walker there.
import { element, formatCount } from './dom.js';
import { formatText, labTexts } from './language.js';

const kFields = 6;
const kShownAtOnce = 20;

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
    this.section = element('section', { class: 'lab-part', 'aria-labelledby': 'lab-departures-title' },
      element('h3', { id: 'lab-departures-title', text: labTexts.departuresTitle }),
      this.summary, this.list, this.more);
  }

  computing() {
    this.summary.textContent = labTexts.computing;
    this.list.replaceChildren();
    this.more.hidden = true;
  }

  // The worker's list: six fields a departure (a, b, threshold, midpoint, first and last walker),
  // the steps saved, and the count of states covered.
  show({ fields, savings, states }) {
    this.fields = fields;
    this.savings = savings;
    this.shown = 0;
    this.list.replaceChildren();
    this.summary.textContent = savings.length > 0
      ? formatText(labTexts.departuresSummary, formatCount(savings.length), formatCount(states))
      : labTexts.noDepartures;
    this.showMore();
  }

  entry(i) {
    const [a, b, threshold, midpoint, first, last] = this.fields.subarray(i * kFields, (i + 1) * kFields);
    return { a, b, threshold, midpoint, first, last, saved: this.savings[i] };
  }

  showMore() {
    const end = Math.min(this.savings.length, this.shown + kShownAtOnce);
    for (; this.shown < end; ++this.shown) {
      const departure = this.entry(this.shown);
      const text = formatText(labTexts.departure, departure.a, departure.b,
        departure.threshold, departure.midpoint, departure.first, departure.last, departure.saved.toFixed(2));
      this.list.append(element('li', {}, element('button', { type: 'button', class: 'lab-link', onclick: () => this.choose(departure) }, text)));
    }
    this.more.hidden = this.shown >= this.savings.length;
  }

  // The walker nearest the midpoint, where the saving is largest.
  choose(departure) {
    const walker = departure.threshold > departure.midpoint ? departure.first : departure.last;
    this.lab.showState(departure.a, departure.b, walker);
  }
}
