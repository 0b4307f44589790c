// Which runs of cells are near the visible part of the grid. Only those draw their contents
// and have their thumbnail elements; the web view's own lazy loading then fetches each
// thumbnail as it comes near. A cell farther away is its box alone (its size never depends on
// its contents), and runs farther still are empty boxes of the runs' height, so a grid of tens
// of thousands of pictures holds, and keeps under the web view's watch, a few thousand boxes.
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

// Reaches beyond the web view's own lazy-loading distance, so that distance still decides.
export const nearMargin = 3000;

export function chunksInView(g: GridGeometry, count: number, margin = nearMargin): number[] {
  if (count === 0 || g.rowPitch <= 0 || g.columns <= 0) return [];
  const firstRow = Math.max(0, Math.floor((g.scrollTop - margin - g.paddingTop) / g.rowPitch));
  const lastRow = Math.max(0, Math.floor((g.scrollTop + g.viewHeight + margin - g.paddingTop) / g.rowPitch));
  const rows = g.rowsPerRun ?? runRows(g.columns);
  const first = Math.floor(firstRow / rows);
  const last = Math.min(Math.floor((Math.ceil(count / g.columns) - 1) / rows), Math.floor(lastRow / rows));
  const chunks: number[] = [];
  for (let k = first; k <= last; k++) chunks.push(k);
  return chunks;
}

// Adds the runs in view to those already shown; the same set when nothing new came near.
export function addChunks(shown: ReadonlySet<number>, inView: readonly number[]): ReadonlySet<number> {
  if (inView.every((k) => shown.has(k))) return shown;
  return new Set([...shown, ...inView]);
}

// Runs within this many runs of the view hold their cells' boxes; the others stand empty.
export const boxedRuns = 20;

export interface RunRange {
  from: number;
  to: number;
}

// The runs that hold cells: those in view (margin 0) and `spread` runs on either side.
export function boxedRange(g: GridGeometry, count: number, spread = boxedRuns): RunRange {
  const inView = chunksInView(g, count, 0);
  if (inView.length === 0) return { from: 0, to: spread };
  return { from: Math.max(0, inView[0]! - spread), to: inView[inView.length - 1]! + spread };
}
