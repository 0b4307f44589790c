// Which runs of the grid are drawn, worked out from the runs near the view alone: a step of the
// current picture in a shoot of hundreds of thousands of pictures visits the dozen runs drawn,
// never the thousands between them.
import type { ShootImage } from '../../../api';
import { evenRowsHeight, inRange, type NearLayout, type RunRange } from '../../../ui';

export type DrawnRun =
  | { kind: 'empty'; from: number; height: number }
  | { kind: 'cells'; k: number; start: number; length: number; near: boolean; hasCurrent: boolean };

export interface RunPlan {
  count: number;
  // cells per run: whole rows, every run but the last full
  perRun: number;
  // null until the grid is laid out: the first run alone stands in
  layout: NearLayout | null;
  near: RunRange;
  boxed: RunRange;
  current: number;
}

// The height of the rows that `cells` cells fill, from the start of a row on.
export const runHeight = (layout: NearLayout, cells: number) =>
  evenRowsHeight(Math.ceil(cells / layout.columns), layout.rowHeight, layout.gap);

// The runs as they are drawn, in order: the runs near the view (and the current picture's) with
// their cells, and each stretch of runs between them as one empty box of their height, so that
// the page holds a handful of elements whatever the shoot's size.
export function drawnRuns({ count, perRun, layout, near, boxed, current }: RunPlan): DrawnRun[] {
  const runs = Math.ceil(count / perRun);
  const cells = (k: number, near: boolean, hasCurrent: boolean): DrawnRun => {
    const start = k * perRun;
    return { kind: 'cells', k, start, length: Math.min(perRun, count - start), near, hasCurrent };
  };
  if (runs === 0) return [];
  if (layout === null) return [cells(0, inRange(near, 0), current >= 0 && current < Math.min(perRun, count))];
  const currentRun = current >= 0 && current < count ? Math.floor(current / perRun) : -1;
  const kept = new Set<number>(currentRun < 0 ? [] : [currentRun]);
  for (const range of [near, boxed]) for (let k = Math.max(0, range.from); k <= Math.min(range.to, runs - 1); k++) kept.add(k);
  const drawn: DrawnRun[] = [];
  const empty = (from: number, to: number) => {
    if (to <= from) return;
    drawn.push({ kind: 'empty', from, height: runHeight(layout, Math.min(count, to * perRun) - from * perRun) });
  };
  let next = 0;
  for (const k of [...kept].sort((a, b) => a - b)) {
    empty(next, k);
    drawn.push(cells(k, inRange(near, k), k === currentRun));
    next = k + 1;
  }
  empty(next, runs);
  return drawn;
}

const cut = new WeakMap<readonly ShootImage[], Map<number, Map<number, readonly ShootImage[]>>>();

// The pictures of run k, cut from the list when the run is first drawn and kept while the list
// lives, so that a run's pictures keep their identity from one drawing to the next (its memoised
// cells are not drawn again) and the runs never drawn are never cut.
export function runImages(list: readonly ShootImage[], perRun: number, k: number): readonly ShootImage[] {
  let byLength = cut.get(list);
  if (byLength === undefined) cut.set(list, (byLength = new Map()));
  let runs = byLength.get(perRun);
  if (runs === undefined) byLength.set(perRun, (runs = new Map()));
  let images = runs.get(k);
  if (images === undefined) runs.set(k, (images = list.slice(k * perRun, (k + 1) * perRun)));
  return images;
}
