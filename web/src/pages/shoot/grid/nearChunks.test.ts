import { describe, expect, it } from 'vitest';
import { addChunks, boxedRange, chunksInView, type GridGeometry } from './nearChunks';

// Five columns, rows 235 px apart, 12 px padding at the top, a view of 800 px.
const at = (scrollTop: number): GridGeometry => ({ scrollTop, viewHeight: 800, paddingTop: 12, rowPitch: 235, columns: 5 });

describe('runs near the view', () => {
  it.each<[string, GridGeometry, number, number, number[]]>([
    ['the top of a long grid', at(0), 10000, 0, [0]],
    ['the top with the margin', at(0), 10000, 3000, [0]],
    ['the middle with the margin', at(47_000), 10000, 3000, [9, 10]],
    ['the end of the list', at(465_000), 10000, 3000, [98, 99]],
    ['a short list', at(0), 7, 3000, [0]],
    ['an empty list', at(0), 0, 3000, []],
    ['no rows measured', { ...at(0), rowPitch: 0 }, 100, 3000, []],
  ])('%s', (_, geometry, count, margin, chunks) => expect(chunksInView(geometry, count, margin)).toEqual(chunks));

  it('keeps the set when nothing new came near', () => {
    const shown = new Set([0, 1]);
    expect(addChunks(shown, [1, 0])).toBe(shown);
    expect([...addChunks(shown, [1, 2])].sort()).toEqual([0, 1, 2]);
  });
});

describe('runs that hold their cells', () => {
  // 10,000 pictures in five columns: 100 runs of 20 rows (4700 px each).
  it.each<[string, GridGeometry, number, { from: number; to: number }]>([
    ['at the top', at(0), 10000, { from: 0, to: 20 }],
    ['in the middle', at(47_000), 10000, { from: 0, to: 30 }],
    ['far down', at(235_000), 10000, { from: 29, to: 70 }],
    ['an empty list', at(0), 0, { from: 0, to: 20 }],
  ])('%s', (_, geometry, count, range) => expect(boxedRange(geometry, count)).toEqual(range));
});
