import { describe, expect, it } from 'vitest';
import { boxedRange, runsInView, viewIsDrawn, type GridGeometry, type RunRange } from './nearChunks';

// Five columns, rows 235 px apart, 12 px padding at the top, a view of 800 px.
const at = (scrollTop: number): GridGeometry => ({ scrollTop, viewHeight: 800, paddingTop: 12, rowPitch: 235, columns: 5 });

describe('runs near the view', () => {
  // 10,000 pictures in five columns: 100 runs of 20 rows (4700 px each).
  it.each<[string, GridGeometry, number, number, { from: number; to: number } | null]>([
    ['the top of a long grid', at(0), 10000, 0, { from: 0, to: 0 }],
    ['the top with the margin', at(0), 10000, 3000, { from: 0, to: 0 }],
    ['the middle with the margin', at(47_000), 10000, 3000, { from: 9, to: 10 }],
    ['far down: the runs before are no longer near', at(235_000), 10000, 3000, { from: 49, to: 50 }],
    ['the end of the list', at(465_000), 10000, 3000, { from: 98, to: 99 }],
    ['scrolled past the end', at(900_000), 10000, 3000, { from: 99, to: 99 }],
    ['a short list', at(0), 7, 3000, { from: 0, to: 0 }],
    ['an empty list', at(0), 0, 3000, null],
    ['no rows measured', { ...at(0), rowPitch: 0 }, 100, 3000, null],
  ])('%s', (_, geometry, count, margin, range) => expect(runsInView(geometry, count, margin)).toEqual(range));
});

describe('runs that hold their cells', () => {
  it.each<[string, GridGeometry, number, { from: number; to: number }]>([
    ['at the top', at(0), 10000, { from: 0, to: 5 }],
    ['in the middle', at(47_000), 10000, { from: 4, to: 15 }],
    ['far down', at(235_000), 10000, { from: 44, to: 55 }],
    ['an empty list', at(0), 0, { from: 0, to: 5 }],
  ])('%s', (_, geometry, count, range) => expect(boxedRange(geometry, count)).toEqual(range));
});

describe('whether the runs in view are drawn', () => {
  it.each<[string, RunRange, RunRange | null, boolean]>([
    ['the view inside the drawn runs', { from: 3, to: 6 }, { from: 4, to: 5 }, true],
    ['the view on the edge runs', { from: 3, to: 6 }, { from: 3, to: 6 }, true],
    ['the view reaching one run below', { from: 3, to: 6 }, { from: 6, to: 7 }, false],
    ['the view reaching one run above', { from: 3, to: 6 }, { from: 2, to: 3 }, false],
    ['the view far from the drawn runs', { from: 3, to: 6 }, { from: 40, to: 40 }, false],
    ['no layout yet', { from: 0, to: 0 }, null, false],
  ])('%s', (_, near, view, drawn) => expect(viewIsDrawn(near, view)).toBe(drawn));
});
