// The lab's line length: any N from 2 to 2048 for its map, solve, exact figures and departures,
// while the scene keeps its 900. The length itself lives in line-length.js.
import { kPositions } from '../tarvik-constants.js';
import { element } from './dom.js';
import { formatText } from './language.js';
import { lengthTexts } from './length-race-texts.js';
import { isLabLength, kMaxLabPositions, kMinLabPositions, lineLength } from './line-length.js';

export class SizePanel {
  constructor(lab) {
    this.lab = lab;
    this.input = element('input', {
      id: 'lab-length', type: 'number', min: kMinLabPositions, max: kMaxLabPositions, step: 1, value: lineLength.positions,
      inputmode: 'numeric', 'aria-describedby': 'lab-length-help lab-length-status',
      onkeydown: (event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          this.apply();
        }
      },
    });
    this.useButton = element('button', { type: 'button', id: 'lab-length-use', onclick: () => this.apply() }, lengthTexts.use);
    this.sceneButton = element('button', { type: 'button', id: 'lab-length-scene', hidden: true, onclick: () => this.setLength(kPositions) },
      lengthTexts.scene);
    this.status = element('p', { id: 'lab-length-status', class: 'lab-status', 'aria-live': 'polite' });
    this.section = element('section', { class: 'lab-part lab-length-part', 'aria-labelledby': 'lab-length-title' },
      element('h3', { id: 'lab-length-title', text: lengthTexts.title }),
      element('p', { id: 'lab-length-help', class: 'lab-help', text: lengthTexts.help }),
      element('p', { class: 'lab-buttons' },
        element('label', { for: 'lab-length' }, lengthTexts.label), this.input, this.useButton, this.sceneButton),
      this.status);
    lineLength.onChange(() => this.showLength());
  }

  apply() {
    const positions = Number(this.input.value);
    if (!isLabLength(positions)) {
      this.input.setAttribute('aria-invalid', 'true');
      this.status.textContent = lengthTexts.invalid;
      return;
    }
    this.setLength(positions);
  }

  setLength(positions) {
    lineLength.set(positions);
    this.showLength();
  }

  showLength() {
    const positions = lineLength.positions;
    this.input.removeAttribute('aria-invalid');
    this.input.value = positions;
    this.sceneButton.hidden = lineLength.atScene();
    this.status.textContent = lineLength.atScene() ? lengthTexts.atScene : formatText(lengthTexts.atLength, positions);
  }

  // What the lab says where it would put beans into the scene from another length.
  sceneOnlyText() {
    return formatText(lengthTexts.sceneOnly, lineLength.positions);
  }
}
