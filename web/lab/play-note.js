// A note beside the control that acted while the scene plays (the world takes no drags then):
// it says so where the reader is looking, with a button that stops the play and does what was
// asked. It goes when the play stops.
import { Key, Mode } from '../tarvik-constants.js';
import { element } from './dom.js';
import { guideTexts } from './guide-texts.js';

export class PlayNote {
  constructor(lab) {
    this.lab = lab;
    this.pending = null;
    this.button = element('button', { type: 'button', id: 'lab-play-stop', onclick: () => this.stopAndShow() },
      guideTexts.stopAndShow);
    this.node = element('p', { id: 'lab-play-note', class: 'lab-play-note', role: 'status', hidden: true },
      element('span', { text: guideTexts.playing }), ' ', this.button);
  }

  // Beside `place` (after it), with what to do once the play has stopped; `focus` takes the
  // keyboard back afterwards.
  show(place, action, focus) {
    this.pending = { action, focus };
    if (place.nextSibling !== this.node)
      place.after(this.node);
    this.node.hidden = false;
    // After a departure clicked at the foot of its scrolled list (or of the window) the note would
    // be out of sight: it is scrolled in. Not so on the map, whose pointer may still be dragging.
    if (this.node.closest('.lab-departures'))
      this.node.scrollIntoView({ block: 'nearest' });
  }

  hide() {
    this.pending = null;
    this.node.hidden = true;
  }

  // The world stopped by other means: the note has had its say.
  worldChanged(mode) {
    if (!this.node.hidden && mode === Mode.Idle)
      this.hide();
  }

  stopAndShow() {
    const pending = this.pending;
    if (this.lab.page.state().mode === Mode.Playing)
      this.lab.page.carryOut(this.lab.module._tarvik_key(Key.GoStop, 0, 0));
    this.hide();
    if (pending && this.lab.page.state().mode === Mode.Idle) {
      pending.action();
      if (pending.focus)
        pending.focus.focus({ preventScroll: true });
    }
  }
}
