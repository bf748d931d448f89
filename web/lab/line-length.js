// The lab's own line length: the number of positions that its map, solve, exact figures and
// departures work at. The scene keeps its own line (kPositions); at that length the lab works on
// the scene's table, at any other on a table of its own. Every part of the lab reads the length
// here and hears of a change through onChange.
import { kMaxLabPositions, kMinLabPositions, kPositions } from '../tarvik-constants.js';

export { kMaxLabPositions, kMinLabPositions };

class LineLength {
  constructor() {
    this.value = kPositions;
    this.listeners = [];
  }

  get positions() {
    return this.value;
  }

  // Whether the lab works on the scene's own line and table.
  atScene() {
    return this.value === kPositions;
  }

  static isValid(positions) {
    return Number.isInteger(positions) && positions >= kMinLabPositions && positions <= kMaxLabPositions;
  }

  // Returns whether `positions` is a length the lab takes; listeners hear only of a real change.
  set(positions) {
    if (!LineLength.isValid(positions))
      return false;
    if (positions !== this.value) {
      const previous = this.value;
      this.value = positions;
      for (const listener of this.listeners)
        listener(positions, previous);
    }
    return true;
  }

  // listener(positions, previous) after every change.
  onChange(listener) {
    this.listeners.push(listener);
  }
}

export const isLabLength = LineLength.isValid;
export const lineLength = new LineLength();
