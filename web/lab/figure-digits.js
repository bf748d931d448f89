// Figures shown with only the digits their bounds guarantee. An evaluation brackets a mean between
// two bounds; each bound carries the rounding of the sweeps' running sums besides (two independent
// evaluations of one table at 900 positions differ by up to 4e-10), so each is widened by an
// allowance before the digits are read off.
import { kLabTolerance, kPositions } from '../tarvik-constants.js';

const kMostDecimals = 12;

// The rounding grows with the length of the running sums and with the size of the values summed,
// both in proportion to the line's length: the allowance that covers 900 positions twice over
// grows with its square beyond them.
export function roundingAllowance(positions = kPositions) {
  return kLabTolerance * Math.max(1, (positions / kPositions) ** 2);
}

// The value rounded to the most decimals (up to kMostDecimals) at which every number in
// [lower, upper] rounds alike; null when not even the units agree.
export function guaranteedFixed(lower, upper, mostDecimals = kMostDecimals) {
  for (let decimals = mostDecimals; decimals >= 0; --decimals) {
    const low = lower.toFixed(decimals);
    if (low === upper.toFixed(decimals))
      return low === '-0' || /^-0\.0*$/.test(low) ? low.slice(1) : low;
  }
  return null;
}

// A mean known to lie in [lower, upper] up to the rounding allowance.
export function meanText(lower, upper, positions = kPositions) {
  const allowance = roundingAllowance(positions);
  return guaranteedFixed(lower - allowance, upper + allowance) ?? `${lower.toFixed(0)}–${upper.toFixed(0)}`;
}

// How far a mean lies above the optimum's, both as bounds: the gap's own bounds, and its digits
// and its percentage of the optimum where they exclude zero. A gap whose bounds include zero is
// zero to within `within`.
export function gapFigures(mean, optimum, positions = kPositions) {
  const allowance = roundingAllowance(positions);
  const lower = mean.lower - optimum.upper - 2 * allowance;
  const upper = mean.upper - optimum.lower + 2 * allowance;
  if (lower <= 0 && upper >= 0)
    return { zero: true, within: Math.max(-lower, upper) };
  const percent = (value, of) => (value / of) * 100;
  return {
    zero: false,
    steps: guaranteedFixed(lower, upper),
    percent: guaranteedFixed(Math.min(percent(lower, optimum.upper), percent(lower, optimum.lower)),
      Math.max(percent(upper, optimum.lower), percent(upper, optimum.upper))),
  };
}
