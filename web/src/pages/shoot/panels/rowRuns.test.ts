import { describe, expect, it } from 'vitest';
import { listSegments, rowsPerRun as R, runsNear, type RowSizes } from './rowRuns';

// Rows 50 px high with 6 px between them, but for the few given their own height.
const sizes = (own: Record<number, number> = {}): RowSizes => ({ heightOf: (i) => own[i] ?? 50, gap: 6 });
const pitch = 56;
const run = R * pitch;

describe('runsNear', () => {
  it.each([
    ['the first run for a view at the top', 1000, 0, run - 100, { from: 0, to: 0 }],
    ['both runs a view across their border reaches', 1000, run - 100, run + 100, { from: 0, to: 1 }],
    ['the runs a long view spans', 1000, run + 10, 4 * run - 10, { from: 1, to: 3 }],
    ['the first run for a view above the list', 1000, -3000, -2000, { from: 0, to: 0 }],
    ['the run of the row just below a view between two rows', 1000, 3 * run - 5, 3 * run - 1, { from: 3, to: 3 }],
    ['the last run for a view below the end of the list', 2 * R + 3, 100_000, 101_000, { from: 2, to: 2 }],
    ['nothing for an empty list', 0, 0, 800, { from: 0, to: -1 }],
  ])('answers %s', (_, count, top, bottom, range) => {
    expect(runsNear(count, sizes(), top, bottom)).toEqual(range);
  });

  it('places the rows by their own heights', () => {
    // the first run's rows are twice as high, so a view just past the plain first run is still in it
    const tall = Object.fromEntries(Array.from({ length: R }, (_, i) => [i, 106]));
    expect(runsNear(1000, sizes(tall), run + 100, run + 200)).toEqual({ from: 0, to: 0 });
    expect(runsNear(1000, sizes(), run + 100, run + 200)).toEqual({ from: 1, to: 1 });
  });
});

describe('listSegments', () => {
  const boxHeight = (rows: number) => rows * pitch - 6;

  it('draws the runs asked for and stands a box of their height for the others', () => {
    expect(listSegments(4 * R, [1], sizes())).toEqual([
      { kind: 'box', from: 0, to: R, height: boxHeight(R) },
      { kind: 'rows', from: R, to: 2 * R },
      { kind: 'box', from: 2 * R, to: 4 * R, height: boxHeight(2 * R) },
    ]);
  });

  it('joins neighbouring runs, sorts them and ignores repeats and runs beyond the end', () => {
    expect(listSegments(2 * R + 3, [2, 0, 1, 2, 7, -1], sizes())).toEqual([{ kind: 'rows', from: 0, to: 2 * R + 3 }]);
    expect(listSegments(5 * R + 3, [5, 0, 5], sizes())).toEqual([
      { kind: 'rows', from: 0, to: R },
      { kind: 'box', from: R, to: 5 * R, height: boxHeight(4 * R) },
      { kind: 'rows', from: 5 * R, to: 5 * R + 3 },
    ]);
  });

  it('gives a box the measured heights of its rows, not those of the drawn ones', () => {
    // row 1 is drawn; rows R + 1 (30 px higher) and 2R − 1 (10 px lower) stand in the box
    const own = { 1: 90, [R + 1]: 80, [2 * R - 1]: 40 };
    expect(listSegments(2 * R, [0], sizes(own))[1]).toEqual({ kind: 'box', from: R, to: 2 * R, height: boxHeight(R) + 20 });
  });

  it('keeps every row of the list, each once, in order', () => {
    const count = 4 * R - 3;
    for (const drawn of [[], [0], [3], [1, 3], [0, 1, 2, 3]]) {
      const covered = listSegments(count, drawn, sizes()).flatMap((s) => Array.from({ length: s.to - s.from }, (_, i) => s.from + i));
      expect(covered).toEqual(Array.from({ length: count }, (_, i) => i));
    }
  });

  it('is empty for an empty list', () => {
    expect(listSegments(0, [0], sizes())).toEqual([]);
  });
});
