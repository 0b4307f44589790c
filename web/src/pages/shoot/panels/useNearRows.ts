// The rows of a long list that are drawn: the runs near the visible part of its scrolling
// container, and the runs of the rows the caller keeps (such as the one being edited, so that
// its field keeps the focus and its text while it is scrolled away). Measured before each frame
// is drawn (after a render, a scroll, a resize), so a row never shows up late or out of place.
import { useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { scrollingParent } from '../../../ui';
import { listSegments, nearMarginPx, runOf, runsNear, type RowSizes, type RunRange, type Segment } from './rowRuns';

interface Geometry {
  range: RunRange;
  // the drawn height of the rows drawn so far whose height is not `rowHeight`, by their keys
  heights: ReadonlyMap<number, number>;
  // the height of most rows: the median of the first rows drawn at this width
  rowHeight: number;
  gap: number;
  width: number;
}

const initial: Geometry = { range: { from: 0, to: 0 }, heights: new Map(), rowHeight: 0, gap: 0, width: -1 };

const canMeasure = () => typeof ResizeObserver !== 'undefined';

const sizesOf = (g: Geometry, keys: readonly number[]): RowSizes => ({
  heightOf: (i) => g.heights.get(keys[i]!) ?? g.rowHeight,
  gap: g.gap,
});

const sameRange = (a: RunRange, b: RunRange) => a.from === b.from && a.to === b.to;

// The drawn rows of the list (its children, in the order of `shown`), as [key, height].
function drawnRows(list: HTMLElement, shown: readonly Segment[], keys: readonly number[]): [number, number][] {
  const rows: [number, number][] = [];
  let child = 0;
  for (const s of shown) {
    if (s.kind === 'box') {
      child += 1;
      continue;
    }
    for (let i = s.from; i < s.to; i++) {
      const el = list.children[child++];
      const key = keys[i];
      if (el !== undefined && key !== undefined) rows.push([key, el.getBoundingClientRect().height]);
    }
  }
  return rows;
}

function medianHeight(rows: readonly [number, number][]): number {
  const sorted = rows.map(([, h]) => h).sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? 0;
}

const near = (a: number, b: number) => Math.abs(a - b) <= 0.5;

// The geometry after measuring the drawn rows and the view; `g` itself when nothing changed. Only
// heights other than the usual one are kept, so that rows of the usual height coming into view
// change nothing but the range.
function measure(g: Geometry, list: HTMLElement, root: HTMLElement | null, shown: readonly Segment[], keys: readonly number[]): Geometry {
  const width = list.clientWidth;
  const sameWidth = width === g.width;
  const rows = drawnRows(list, shown, keys);
  const rowHeight = sameWidth && g.rowHeight > 0 ? g.rowHeight : medianHeight(rows);
  let heights = sameWidth ? g.heights : new Map<number, number>();
  let written: Map<number, number> | null = null;
  for (const [key, h] of rows) {
    const known = heights.get(key) ?? rowHeight;
    if (near(known, h)) continue;
    written ??= new Map(heights);
    if (near(h, rowHeight)) written.delete(key);
    else written.set(key, h);
    heights = written;
  }
  const gap = parseFloat(getComputedStyle(list).rowGap) || 0;
  const next = { ...g, heights, rowHeight, gap, width };
  // Until a row has been drawn there is nothing to place the others by: the first run first.
  const range = rowHeight > 0 ? runsNear(keys.length, sizesOf(next, keys), ...viewOf(list, root)) : initial.range;
  const same = heights === g.heights && rowHeight === g.rowHeight && gap === g.gap && width === g.width && sameRange(range, g.range);
  return same ? g : { ...next, range };
}

// The visible part of the scrolling container with the margin, in the list's coordinates.
function viewOf(list: HTMLElement, root: HTMLElement | null): [number, number] {
  const viewTop = root === null ? 0 : root.getBoundingClientRect().top + root.clientTop;
  const viewHeight = root === null ? window.innerHeight : root.clientHeight;
  const top = viewTop - list.getBoundingClientRect().top;
  return [top - nearMarginPx, top + viewHeight + nearMarginPx];
}

const runsIn = (r: RunRange) => Array.from({ length: Math.max(0, r.to - r.from + 1) }, (_, i) => r.from + i);

// The segments to draw for rows with the keys `keys`, keeping the rows at the indices `keep`;
// null where nothing can be measured (no web view the page runs in): then every row.
export function useNearRows(listRef: RefObject<HTMLElement | null>, keys: readonly number[], keep: readonly number[]): Segment[] | null {
  const [g, setG] = useState(initial);
  const windowed = canMeasure();
  const segments = useMemo(() => {
    if (!windowed) return null;
    const drawn = [...runsIn(g.range), ...keep.map(runOf)];
    return listSegments(keys.length, drawn, sizesOf(g, keys));
  }, [windowed, g, keys, keep]);

  const latest = useRef({ g, segments, keys });
  // the scrolling container, once found (null: the window scrolls)
  const root = useRef<HTMLElement | null | undefined>(undefined);
  const update = useRef(() => {
    const list = listRef.current;
    const { g: prev, segments: shown, keys: now } = latest.current;
    // An empty list has nothing to measure; measuring it would force the first layout of a new
    // panel into the task that shows it, ahead of the loads that task starts.
    if (list === null || shown === null || now.length === 0) return;
    if (root.current === undefined) root.current = scrollingParent(list);
    const next = measure(prev, list, root.current, shown, now);
    if (next !== prev) setG(next);
  });
  useLayoutEffect(() => {
    latest.current = { g, segments, keys };
    update.current();
  });

  useLayoutEffect(() => {
    const list = listRef.current;
    if (list === null || !windowed) return;
    const scroller = (root.current = scrollingParent(list));
    const onChange = () => flushSync(update.current);
    const target = scroller ?? window;
    target.addEventListener('scroll', onChange, { passive: true });
    const resize = new ResizeObserver(onChange);
    resize.observe(list);
    if (scroller !== null) resize.observe(scroller);
    return () => {
      target.removeEventListener('scroll', onChange);
      resize.disconnect();
    };
  }, [listRef, windowed]);

  return segments;
}
