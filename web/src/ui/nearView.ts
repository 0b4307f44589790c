// The arithmetic of long lists drawn only near the view: the items are cut into runs of whole
// rows; the runs near the visible part (and those holding an item to keep) draw their items, and
// every stretch in between stands as one empty box of its rows' height, so the list keeps its
// full length for the scroll bar and every drawn item keeps its place.

// The runs from `from` to `to`, both included; none when `to` is below `from`.
export interface RunRange {
  from: number;
  to: number;
}

export const noRuns: RunRange = { from: 0, to: -1 };

export const inRange = (range: RunRange, k: number) => k >= range.from && k <= range.to;

export const sameRange = (a: RunRange, b: RunRange) => a.from === b.from && a.to === b.to;

export const runsIn = (range: RunRange) => Array.from({ length: Math.max(0, range.to - range.from + 1) }, (_, i) => range.from + i);

// The runs to draw at once when the view `view` is not drawn, of the runs `near` it should have:
// those in view and those drawn now that stay near, with the runs between, so that a scroll just
// past the drawn runs keeps them and adds what it shows, and a jump draws the view alone.
export function viewFirst(near: RunRange, view: RunRange, drawn: RunRange): RunRange {
  const keptFrom = Math.max(near.from, drawn.from);
  const keptTo = Math.min(near.to, drawn.to);
  if (keptFrom > keptTo) return view;
  return { from: Math.min(view.from, keptFrom), to: Math.max(view.to, keptTo) };
}

// As many columns of at least `minWidth` as fit into a content box `width` wide with `gap`
// between them: the columns of `repeat(auto-fill, minmax(minWidth, 1fr))`.
export function gridColumns(width: number, minWidth: number, gap: number): number {
  return Math.max(1, Math.floor((width + gap) / (minWidth + gap)));
}

// Rows per run: about `items` items, always whole rows, so that every run but the last ends at
// the end of a row and drawing a run never moves an item of another to another column.
export const runRows = (columns: number, items: number) => Math.max(1, Math.ceil(items / Math.max(1, columns)));

// A list as it is placed: `items` items in rows of `columns`, runs of `rowsPerRun` rows, `gap`
// between two rows, and each row as high as `height` says: one height for every row, or each
// row its own.
export interface ListGeometry {
  items: number;
  columns: number;
  rowsPerRun: number;
  gap: number;
  height: number | ((row: number) => number);
}

export const rowCount = (g: ListGeometry) => Math.ceil(g.items / g.columns);

export const runCount = (g: ListGeometry) => Math.ceil(rowCount(g) / g.rowsPerRun);

export const runOfItem = (g: ListGeometry, item: number) => Math.floor(Math.floor(item / g.columns) / g.rowsPerRun);

// The height of `rows` rows of one height with the gaps between them (not those around them).
export const evenRowsHeight = (rows: number, height: number, gap: number) => (rows > 0 ? rows * (height + gap) - gap : 0);

// The height of the rows [from, to) with the gaps between them.
export function rowsHeight(g: ListGeometry, from: number, to: number): number {
  if (to <= from) return 0;
  const { height } = g;
  if (typeof height === 'number') return evenRowsHeight(to - from, height, g.gap);
  let sum = (to - from - 1) * g.gap;
  for (let row = from; row < to; row++) sum += height(row);
  return sum;
}

// The runs with a row that reaches into [top, bottom] (in the list's own coordinates, 0 at the
// top of its first row). A view between two rows gives the run of the row below it, a view above
// the list the first run, one below it the last; an empty list no run.
export function runsNear(g: ListGeometry, top: number, bottom: number): RunRange {
  const rows = rowCount(g);
  if (rows === 0) return noRuns;
  const [reachFirst, reachLast] = rowsReaching(g, rows, top, bottom);
  let first = Math.max(reachFirst, 0);
  let last = Math.min(reachLast, rows - 1);
  if (first > last) first = last = Math.min(first, rows - 1);
  return { from: Math.floor(first / g.rowsPerRun), to: Math.floor(last / g.rowsPerRun) };
}

// The first and the last row that reach into [top, bottom]; first > last when none does.
function rowsReaching(g: ListGeometry, rows: number, top: number, bottom: number): [number, number] {
  const { height } = g;
  if (typeof height === 'number') {
    const pitch = height + g.gap;
    if (pitch <= 0) return [0, rows - 1];
    return [Math.ceil((top - height) / pitch), Math.floor(bottom / pitch)];
  }
  let first = -1;
  let last = -1;
  let y = 0;
  let row = 0;
  for (; row < rows && y <= bottom; row++) {
    const h = height(row);
    if (y + h >= top) {
      if (first < 0) first = row;
      last = row;
    }
    y += h + g.gap;
  }
  return first < 0 ? [row, row - 1] : [first, last];
}

// A stretch of the list: the items [from, to) drawn, or one box that stands for them.
export type Segment = { kind: 'items'; from: number; to: number } | { kind: 'box'; from: number; to: number; height: number };

// The stretches of the list when the runs `drawn` (any order, repeats allowed) draw their items.
// A box is as high as its rows with the gaps between them, so the list's gap on either side of
// it stands where the gaps before its first and after its last row stood.
export function listSegments(g: ListGeometry, drawn: readonly number[]): Segment[] {
  const rows = rowCount(g);
  const runs = [...new Set(drawn)].filter((k) => k >= 0 && k * g.rowsPerRun < rows).sort((a, b) => a - b);
  const perRun = g.rowsPerRun * g.columns;
  const segments: Segment[] = [];
  const box = (fromRow: number, toRow: number) => {
    if (toRow <= fromRow) return;
    segments.push({
      kind: 'box',
      from: fromRow * g.columns,
      to: Math.min(g.items, toRow * g.columns),
      height: rowsHeight(g, fromRow, toRow),
    });
  };
  let nextRow = 0;
  for (const k of runs) {
    const from = k * perRun;
    const to = Math.min(g.items, from + perRun);
    box(nextRow, k * g.rowsPerRun);
    const prev = segments.at(-1);
    if (prev?.kind === 'items' && prev.to === from) prev.to = to;
    else segments.push({ kind: 'items', from, to });
    nextRow = (k + 1) * g.rowsPerRun;
  }
  box(nextRow, rows);
  return segments;
}

// The height most rows have: the median of the heights measured.
export function usualHeight(heights: readonly number[]): number {
  const sorted = [...heights].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? 0;
}
