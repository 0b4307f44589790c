import { describe, expect, it, vi } from 'vitest';
import type { ShootImage } from '../../../api';
import type { NearLayout } from '../../../ui';
import { drawnRuns, runHeight, runImages, type DrawnRun } from './drawnRuns';

const layout: NearLayout = { width: 1400, columns: 6, rowHeight: 240, gap: 12, paddingTop: 0 };
// 17 rows of 6: the grid's runs of about a hundred cells
const perRun = 102;

const shape = (runs: DrawnRun[]) =>
  runs.map((r) => (r.kind === 'empty' ? `e${r.from}` : `${r.k}${r.near ? 'n' : ''}${r.hasCurrent ? 'c' : ''}`));
const gridHeight = (runs: DrawnRun[]) =>
  runs.reduce((sum, r) => sum + (r.kind === 'empty' ? r.height : runHeight(layout, r.length)), 0) + (runs.length - 1) * layout.gap;

describe('the runs a grid draws', () => {
  it.each([
    {
      name: 'a shoot of 200,000 pictures: the runs near the view, the boxed ones, the current one, empty boxes between',
      count: 200_000,
      near: { from: 10, to: 12 },
      boxed: { from: 5, to: 17 },
      current: 1000 * perRun + 3,
      expected: ['e0', '5', '6', '7', '8', '9', '10n', '11n', '12n', '13', '14', '15', '16', '17', 'e18', '1000c', 'e1001'],
    },
    {
      name: 'the view at the end: ranges beyond the last run are cut off, the current run among them',
      count: 1_000,
      near: { from: 8, to: 11 },
      boxed: { from: 4, to: 15 },
      current: 999,
      expected: ['e0', '4', '5', '6', '7', '8n', '9nc'],
    },
    {
      name: 'the view at the top of a short shoot: its one run',
      count: 40,
      near: { from: 0, to: 0 },
      boxed: { from: 0, to: 5 },
      current: 0,
      expected: ['0nc'],
    },
  ])('$name', ({ count, near, boxed, current, expected }) => {
    const runs = drawnRuns({ count, perRun, layout, near, boxed, current });
    expect(shape(runs)).toEqual(expected);
    // the boxes and the drawn runs together are as high as the whole grid of rows
    expect(gridHeight(runs)).toBeCloseTo(runHeight(layout, count), 6);
    const last = runs.at(-1)!;
    if (last.kind === 'cells') expect(last.start + last.length).toBe(count);
  });

  it('stands in with the first run until the grid is laid out, and draws nothing of an empty list', () => {
    expect(drawnRuns({ count: 5000, perRun: 100, layout: null, near: { from: 0, to: 0 }, boxed: { from: 0, to: 5 }, current: 0 })).toEqual([
      { kind: 'cells', k: 0, start: 0, length: 100, near: true, hasCurrent: true },
    ]);
    expect(drawnRuns({ count: 0, perRun, layout, near: { from: 0, to: 0 }, boxed: { from: 0, to: 5 }, current: 0 })).toEqual([]);
  });

  it('cuts only the runs drawn, once each, and keeps their pictures for the next drawing', () => {
    const list = Array.from({ length: 200_000 }, (_, i) => ({ id: i + 1 }) as ShootImage);
    const slice = vi.spyOn(list, 'slice');
    const first = runImages(list, perRun, 7);
    expect(first.map((p) => p.id)).toEqual(Array.from({ length: perRun }, (_, i) => 7 * perRun + i + 1));
    expect(runImages(list, perRun, 7)).toBe(first);
    expect(runImages(list, perRun, 1960).length).toBe(200_000 - 1960 * perRun);
    expect(slice).toHaveBeenCalledTimes(2);
    // other columns, other runs; another list, its own
    expect(runImages(list, 100, 7)[0]!.id).toBe(701);
    expect(runImages([...list], perRun, 7)).not.toBe(first);
  });
});
