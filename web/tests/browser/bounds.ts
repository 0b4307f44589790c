// How long the browser tests wait for one step of the page's work (an answer drawn, a reload, a
// toast, one chunk of cards) before they call it missing. A step takes well under a second on a
// quiet machine and several seconds on a loaded one (load 20 on 8 cores), so the bound is far
// above both: it only turns a hang into a failure. Work of many steps is waited for step by step
// (`until` in harness.ts counts from the last change it saw), never within one bound.
export const stepBoundMs = 30_000;

// The whole of one test or hook: many steps, each within the step bound.
export const testBoundMs = 10 * stepBoundMs;
export const hookBoundMs = 4 * stepBoundMs;
