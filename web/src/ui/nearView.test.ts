import { describe, expect, it } from 'vitest';
import { gridColumns, listSegments, rowsHeight, runRows, runsNear, viewFirst, type ListGeometry, type RunRange } from './nearView';

// One column of rows 50 px high, 6 px apart, in runs of 10 rows; `own` gives some rows their own
// height (measured rows), and without it every row has the one height.
const R = 10;
const column = (items: number, own?: Record<number, number>): ListGeometry => ({
  items,
  columns: 1,
  rowsPerRun: R,
  gap: 6,
  height: own === undefined ? 50 : (row) => own[row] ?? 50,
});
const run = R * 56;

describe('runs near the view', () => {
  it.each<[string, number, number, number, { from: number; to: number }]>([
    ['the first run for a view at the top', 1000, 0, run - 100, { from: 0, to: 0 }],
    ['both runs a view across their border reaches', 1000, run - 100, run + 100, { from: 0, to: 1 }],
    ['the runs a long view spans', 1000, run + 10, 4 * run - 10, { from: 1, to: 3 }],
    ['the first run for a view above the list', 1000, -3000, -2000, { from: 0, to: 0 }],
    ['the run of the row just below a view between two rows', 1000, 3 * run - 5, 3 * run - 1, { from: 3, to: 3 }],
    ['the last run for a view below the end of the list', 2 * R + 3, 100_000, 101_000, { from: 2, to: 2 }],
    ['nothing for an empty list', 0, 0, 800, { from: 0, to: -1 }],
  ])('%s, rows of one height and rows measured alike', (_, count, top, bottom, range) => {
    expect(runsNear(column(count), top, bottom)).toEqual(range);
    expect(runsNear(column(count, {}), top, bottom)).toEqual(range);
  });

  it('places measured rows by their own heights', () => {
    // the first run's rows are twice as high, so a view just past a plain first run is still in it
    const tall = Object.fromEntries(Array.from({ length: R }, (_, i) => [i, 106]));
    expect(runsNear(column(1000, tall), run + 100, run + 200)).toEqual({ from: 0, to: 0 });
    expect(runsNear(column(1000), run + 100, run + 200)).toEqual({ from: 1, to: 1 });
  });

  it('counts rows, not items, in a grid: 10,000 cells in five columns, runs of 20 rows 235 px apart', () => {
    const grid: ListGeometry = { items: 10_000, columns: 5, rowsPerRun: 20, gap: 8, height: 227 };
    expect(runsNear(grid, 47_000 - 3000, 47_800 + 3000)).toEqual({ from: 9, to: 10 });
    expect(runsNear(grid, 465_000, 466_000)).toEqual({ from: 98, to: 99 });
    expect(runsNear(grid, 900_000, 901_000)).toEqual({ from: 99, to: 99 });
  });
});

describe('the runs drawn at once when the view is not drawn', () => {
  const r = (from: number, to: number): RunRange => ({ from, to });
  it.each<[string, RunRange, RunRange, RunRange, RunRange]>([
    ['a scroll just past the drawn runs keeps them and adds the one it shows', r(5, 8), r(6, 7), r(3, 6), r(5, 7)],
    ['a scroll up just past them alike', r(1, 4), r(2, 3), r(3, 6), r(2, 4)],
    ['a jump far down draws the view alone', r(9, 12), r(10, 11), r(0, 2), r(10, 11)],
    ['a jump far up alike', r(0, 3), r(1, 2), r(40, 43), r(1, 2)],
    ['the first placing, from the first run alone', r(0, 3), r(0, 1), r(0, 0), r(0, 1)],
    ['nothing drawn yet', r(4, 7), r(5, 6), r(0, -1), r(5, 6)],
  ])('%s', (_, near, view, drawn, first) => {
    expect(viewFirst(near, view, drawn)).toEqual(first);
  });
});

describe('the stretches of a list', () => {
  const box = (rows: number) => rows * 56 - 6;

  it('draws the runs asked for and stands a box of their height for the others', () => {
    expect(listSegments(column(4 * R), [1])).toEqual([
      { kind: 'box', from: 0, to: R, height: box(R) },
      { kind: 'items', from: R, to: 2 * R },
      { kind: 'box', from: 2 * R, to: 4 * R, height: box(2 * R) },
    ]);
  });

  it('joins neighbouring runs, sorts them and ignores repeats and runs beyond the end', () => {
    expect(listSegments(column(2 * R + 3), [2, 0, 1, 2, 7, -1])).toEqual([{ kind: 'items', from: 0, to: 2 * R + 3 }]);
    expect(listSegments(column(5 * R + 3), [5, 0, 5])).toEqual([
      { kind: 'items', from: 0, to: R },
      { kind: 'box', from: R, to: 5 * R, height: box(4 * R) },
      { kind: 'items', from: 5 * R, to: 5 * R + 3 },
    ]);
  });

  it('gives a box the measured heights of its rows, not those of the drawn ones', () => {
    // row 1 is drawn; rows R + 1 (30 px higher) and 2R − 1 (10 px lower) stand in the box
    const own = { 1: 90, [R + 1]: 80, [2 * R - 1]: 40 };
    expect(listSegments(column(2 * R, own), [0])[1]).toEqual({ kind: 'box', from: R, to: 2 * R, height: box(R) + 20 });
  });

  it('cuts a grid into runs of whole rows; a box stands for whole rows of items', () => {
    // 7 columns, runs of 9 rows (63 cards), rows 150 px high and 12 px apart
    const cards: ListGeometry = { items: 200, columns: 7, rowsPerRun: runRows(7, 60), gap: 12, height: 150 };
    expect(listSegments(cards, [1])).toEqual([
      { kind: 'box', from: 0, to: 63, height: 9 * 162 - 12 },
      { kind: 'items', from: 63, to: 126 },
      { kind: 'box', from: 126, to: 200, height: rowsHeight(cards, 18, 29) },
    ]);
    expect(rowsHeight(cards, 18, 29)).toBe(11 * 162 - 12);
  });

  it('keeps every item of the list, each once, in order', () => {
    for (const g of [column(4 * R - 3), { ...column(95), columns: 4 }]) {
      for (const drawn of [[], [0], [3], [1, 3], [0, 1, 2, 3]]) {
        const covered = listSegments(g, drawn).flatMap((s) => Array.from({ length: s.to - s.from }, (_, i) => s.from + i));
        expect(covered).toEqual(Array.from({ length: g.items }, (_, i) => i));
      }
    }
  });

  it('is empty for an empty list', () => {
    expect(listSegments(column(0), [0])).toEqual([]);
  });

  it('makes runs of whole rows of about the asked items', () => {
    expect([1, 6, 7, 60, 61].map((c) => c * runRows(c, 60))).toEqual([60, 60, 63, 60, 61]);
  });
});

describe('the columns of an auto-filled grid', () => {
  // the content box's width (the shoot grid's 654 px less its 2 × 14 px padding: 626 px)
  it.each([
    [0, 210, 8, 1],
    [427, 210, 8, 1],
    [428, 210, 8, 2],
    [626, 210, 8, 2],
    [632, 210, 8, 2],
    [646, 210, 8, 3],
    [311, 150, 12, 1],
    [312, 150, 12, 2],
    [1122, 150, 12, 7],
  ])('a content box %d px wide holds %d-px columns %d px apart: %d', (width, min, gap, columns) => {
    expect(gridColumns(width, min, gap)).toBe(columns);
  });
});
