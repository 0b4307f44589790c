// How every bench prints a series of runs: the median, and the spread as min–max.
export const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

export const spread = (list, digits = 1) => `min–max ${Math.min(...list).toFixed(digits)}–${Math.max(...list).toFixed(digits)}`;

// "; 0.93× the target 300 ms", or nothing when the figure has no target.
export const ofTarget = (value, target, unit = '') =>
  target === undefined ? '' : `; ${(value / target).toFixed(2)}× the target ${target}${unit === '' ? '' : ` ${unit}`}`;
