// Which rows of a long list of one column are drawn: runs of rows near the visible part, and
// any run the caller needs to keep (the row being edited or holding the focus). The rows in
// between stand as empty boxes of the height they had when last drawn, or of the usual row
// height when they were never drawn, so the scrollbar and every drawn row keep their place.

export const rowsPerRun = 10;

// How far above and below the visible part rows are already drawn.
export const nearMarginPx = 600;

export interface RunRange {
  from: number;
  to: number;
}

export interface RowSizes {
  // the height of row `i` as drawn last, or the estimate for a row never drawn
  heightOf: (i: number) => number;
  // the space between two rows
  gap: number;
}

export const runOf = (row: number) => Math.floor(row / rowsPerRun);

// The runs with a row that reaches into [top, bottom] (in the list's own coordinates, 0 at
// the top of its first row). A view above the list draws the first run, one below it the last.
export function runsNear(count: number, sizes: RowSizes, top: number, bottom: number): RunRange {
  if (count === 0) return { from: 0, to: -1 };
  let first = -1;
  let last = -1;
  let y = 0;
  let i = 0;
  for (; i < count && y <= bottom; i++) {
    const h = sizes.heightOf(i);
    if (y + h >= top) {
      if (first < 0) first = i;
      last = i;
    }
    y += h + sizes.gap;
  }
  // No row reaches into the view: the row just below it, or the last row.
  if (first < 0) first = last = Math.min(i, count - 1);
  return { from: runOf(first), to: runOf(last) };
}

// A stretch of the list: drawn rows [from, to), or a box that stands for them.
export type Segment = { kind: 'rows'; from: number; to: number } | { kind: 'box'; from: number; to: number; height: number };

// The segments of a list of `count` rows whose runs `drawn` (any order, repeats allowed) are
// drawn. A box is as high as its rows with the gaps between them, so the list's gap on either
// side of it stands where the gaps before its first and after its last row stood.
export function listSegments(count: number, drawn: readonly number[], sizes: RowSizes): Segment[] {
  const runs = [...new Set(drawn)].filter((k) => k >= 0 && k * rowsPerRun < count).sort((a, b) => a - b);
  const segments: Segment[] = [];
  const box = (from: number, to: number) => {
    if (to <= from) return;
    let height = (to - from - 1) * sizes.gap;
    for (let i = from; i < to; i++) height += sizes.heightOf(i);
    segments.push({ kind: 'box', from, to, height });
  };
  let next = 0;
  for (const k of runs) {
    const from = k * rowsPerRun;
    const to = Math.min(count, from + rowsPerRun);
    box(next, from);
    const prev = segments.at(-1);
    if (prev?.kind === 'rows' && prev.to === from) prev.to = to;
    else segments.push({ kind: 'rows', from, to });
    next = to;
  }
  box(next, count);
  return segments;
}
