// The lab's texts (texts.js, a plain script for lupdate's sake) and the page's formatText, for
// the lab's modules.
import './texts.js';

export const labTexts = window.tarvikLabTexts;
export const formatText = window.formatText;
