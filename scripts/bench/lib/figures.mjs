// How every bench prints a series of runs: the median, and the spread as min–max.
export const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

export const spread = (list, digits = 1) => `min–max ${Math.min(...list).toFixed(digits)}–${Math.max(...list).toFixed(digits)}`;

// "; 0.93× the target 300 ms", or nothing when the figure has no target.
export const ofTarget = (value, target, unit = '') =>
  target === undefined ? '' : `; ${(value / target).toFixed(2)}× the target ${target}${unit === '' ? '' : ` ${unit}`}`;

// One printed figure: "name: median unit (ratio r× the target T unit; min–max a–b, n runs)";
// without a target the ratio is left out. With failed runs (a renderer that died, a page that
// never showed the result) their count and first reason follow; with no figure at all the
// value is "none".
export function figureLine(name, values, unit, { target, digits = 0, note = '', failures = [] } = {}) {
  const failed = failures.length === 0 ? '' : `; ${failures.length} failed: ${failures[0]}`;
  const extra = note === '' ? '' : `; ${note}`;
  if (values.length === 0) return `${name}: none ${unit} (no run finished${failed}${extra})`;
  const m = median(values);
  const ratio = target === undefined ? '' : `ratio ${(m / target).toFixed(2)}× the target ${target} ${unit}; `;
  return `${name}: ${m.toFixed(digits)} ${unit} (${ratio}${spread(values, digits)}, ${values.length} runs${failed}${extra})`;
}
