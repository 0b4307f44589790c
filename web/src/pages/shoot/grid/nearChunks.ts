// Which runs of cells are near the visible part of the grid. Only those draw their cells'
// contents and have their thumbnail elements; the web view's own lazy loading then fetches
// each thumbnail as it comes near. A few runs on either side hold their cells' boxes alone
// (a box's size never depends on its contents, and the web view skips it), and all other runs
// are empty boxes of their height, so whatever was scrolled a grid of tens of thousands of
// pictures holds a few hundred drawn cells and about a thousand boxes.
import { runRows } from './chunks';

export interface GridGeometry {
  scrollTop: number;
  viewHeight: number;
  paddingTop: number;
  rowPitch: number;
  columns: number;
  // rows per run; by default as many as make about a hundred cells
  rowsPerRun?: number;
}

// The runs from `from` to `to`, both included.
export interface RunRange {
  from: number;
  to: number;
}

export const inRange = (range: RunRange, k: number) => k >= range.from && k <= range.to;

export const sameRange = (a: RunRange, b: RunRange) => a.from === b.from && a.to === b.to;

// Reaches beyond the web view's own lazy-loading distance, so that distance still decides.
export const nearMargin = 3000;

// The runs that reach into the view widened by `margin` above and below; null for an empty
// list or a grid not laid out yet.
export function runsInView(g: GridGeometry, count: number, margin = nearMargin): RunRange | null {
  if (count === 0 || g.rowPitch <= 0 || g.columns <= 0) return null;
  const firstRow = Math.max(0, Math.floor((g.scrollTop - margin - g.paddingTop) / g.rowPitch));
  const lastRow = Math.max(0, Math.floor((g.scrollTop + g.viewHeight + margin - g.paddingTop) / g.rowPitch));
  const rows = g.rowsPerRun ?? runRows(g.columns);
  const lastRun = Math.floor((Math.ceil(count / g.columns) - 1) / rows);
  const to = Math.min(lastRun, Math.floor(lastRow / rows));
  return { from: Math.min(to, Math.floor(firstRow / rows)), to };
}

// Runs within this many runs of the view hold their cells' boxes; the others stand empty.
export const boxedRuns = 5;

// The runs that hold cells: those in view (margin 0) and `spread` runs on either side.
export function boxedRange(g: GridGeometry, count: number, spread = boxedRuns): RunRange {
  const inView = runsInView(g, count, 0);
  if (inView === null) return { from: 0, to: spread };
  return { from: Math.max(0, inView.from - spread), to: inView.to + spread };
}

// Whether every run in view (`view`, as `runsInView` with no margin gives it) already draws its
// cells with the runs `near`: then what a scroll brings near lies beyond the view and may be
// drawn a little later.
export const viewIsDrawn = (near: RunRange, view: RunRange | null): boolean =>
  view !== null && inRange(near, view.from) && inRange(near, view.to);
