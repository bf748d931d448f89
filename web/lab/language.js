// The lab's texts and the page's formatText, for the lab's modules.
export { labTexts } from './texts.js';
export { formatText } from '../page-texts.js';
