// Which runs of a long list are drawn (the arithmetic: nearView.ts): those near the visible part
// of its scrolling container, the runs of the items the caller keeps (such as the one being
// edited) and, in a list of measured rows, the focused item with its neighbours, so that a field
// keeps its focus and its text wherever the list is scrolled and Tab goes on to the next item.
// Answered before each frame is drawn (after a render, a resize, a scroll), so an item in view is
// never seen late or out of place; the runs of the margin around the view are drawn as work that
// gives way to the frames. A scroll reads only positions: most scroll events cost nothing.
import { startTransition, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import {
  gridColumns,
  inRange,
  listSegments,
  runOfItem,
  runRows,
  runsIn,
  runsNear,
  sameRange,
  usualHeight,
  viewFirst,
  type ListGeometry,
  type RunRange,
  type Segment,
} from './nearView';
import { scrollingParent } from './scrollingParent';

export type ItemKey = string | number;

export interface NearViewOptions {
  count: number;
  // about this many items make a run, rounded up to whole rows
  runItems: number;
  // how far above and below the visible part runs are drawn
  margin: number;
  // columns of at least `minWidth` with `gap` between them; one column when left out
  columns?: { minWidth: number; gap: number };
  // Rows as high as a column is wide times `aspect`, the columns' gap apart. Without it, each row
  // is as high as it was last drawn, told by the items' `keys`; the items are then the list's
  // children, in order, between the boxes.
  aspect?: number;
  keys?: readonly ItemKey[];
  // the items whose runs stay drawn
  keep?: readonly number[];
}

export interface NearLayout {
  // the list's content width, its columns, the usual row's height and the gap between rows
  width: number;
  columns: number;
  rowHeight: number;
  gap: number;
  paddingTop: number;
}

export interface NearView {
  // null until the list has been measured
  layout: NearLayout | null;
  geometry: ListGeometry;
  // the runs near the view, and those in the view itself (null before the first measuring)
  near: RunRange;
  view: RunRange | null;
  // the list's stretches to draw; where nothing can be measured (no web view the page runs in),
  // every item
  segments: Segment[];
}

// The width of an element's content box, exactly: the one the browser lays its grid out in.
export function contentWidth(el: HTMLElement): number {
  const style = getComputedStyle(el);
  const padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
  // borders and scroll bar are whole pixels; the box's own width may not be
  const frame = el.offsetWidth - el.clientWidth;
  return Math.max(0, el.getBoundingClientRect().width - frame - padding);
}

// The columns a grid element lays out: the count the drawing and the keys both go by.
export const columnsIn = (el: HTMLElement, minWidth: number, gap: number) => gridColumns(contentWidth(el), minWidth, gap);

interface Placed {
  layout: NearLayout | null;
  // the rows drawn so far whose height is not the usual one, by the key of their first item
  heights: ReadonlyMap<ItemKey, number>;
  near: RunRange;
  view: RunRange | null;
}

const unplaced: Placed = { layout: null, heights: new Map(), near: { from: 0, to: 0 }, view: null };

const canMeasure = () => typeof ResizeObserver !== 'undefined';

const sameLayout = (a: NearLayout | null, b: NearLayout | null) =>
  a === b ||
  (a !== null &&
    b !== null &&
    a.width === b.width &&
    a.columns === b.columns &&
    a.rowHeight === b.rowHeight &&
    a.gap === b.gap &&
    a.paddingTop === b.paddingTop);

const sameView = (a: RunRange | null, b: RunRange | null) => a === b || (a !== null && b !== null && sameRange(a, b));

const samePlaced = (a: Placed, b: Placed) =>
  a.layout === b.layout && a.heights === b.heights && sameRange(a.near, b.near) && sameView(a.view, b.view);

interface Shape {
  count: number;
  runItems: number;
  aspect: number | undefined;
  keys: readonly ItemKey[] | undefined;
}

function geometryOf({ count, runItems, aspect, keys }: Shape, p: Placed): ListGeometry {
  const { layout } = p;
  if (layout === null) return { items: count, columns: 1, rowsPerRun: runItems, gap: 0, height: 0 };
  const base = { items: count, columns: layout.columns, rowsPerRun: runRows(layout.columns, runItems), gap: layout.gap };
  if (aspect !== undefined || keys === undefined || p.heights.size === 0) return { ...base, height: layout.rowHeight };
  return { ...base, height: (row) => p.heights.get(keys[row * layout.columns]!) ?? layout.rowHeight };
}

function ownScroller(el: HTMLElement): HTMLElement | null {
  const { overflowY } = getComputedStyle(el);
  return overflowY === 'auto' || overflowY === 'scroll' ? el : scrollingParent(el);
}

// The visible part of the scrolling container, in the list's coordinates (0 at the top of its
// first row).
function viewOf(list: HTMLElement, scroller: HTMLElement | null, paddingTop: number): [number, number] {
  if (scroller === list) {
    const top = list.scrollTop - paddingTop;
    return [top, top + list.clientHeight];
  }
  const listTop = list.getBoundingClientRect().top + list.clientTop + paddingTop;
  const viewTop = scroller === null ? 0 : scroller.getBoundingClientRect().top + scroller.clientTop;
  const height = scroller === null ? window.innerHeight : scroller.clientHeight;
  return [viewTop - listTop, viewTop - listTop + height];
}

// The drawn rows of a list whose items are its children (in the order of `shown`), as the key of
// each row's first item and the row's height.
function drawnRows(list: HTMLElement, shown: readonly Segment[], keys: readonly ItemKey[], columns: number): [ItemKey, number][] {
  const rows: [ItemKey, number][] = [];
  let child = 0;
  for (const s of shown) {
    if (s.kind === 'box') {
      child += 1;
      continue;
    }
    for (let i = s.from; i < s.to; i++) {
      const el = list.children[child++];
      const key = keys[i];
      if (i % columns === 0 && el !== undefined && key !== undefined) rows.push([key, el.getBoundingClientRect().height]);
    }
  }
  return rows;
}

const near = (a: number, b: number) => Math.abs(a - b) <= 0.5;

// The layout and the row heights as drawn now; `prev`'s own objects where nothing changed. Only
// heights other than the usual one are kept, so that rows of the usual height coming into view
// change nothing but the runs.
function measure(prev: Placed, list: HTMLElement, o: NearViewOptions, shown: readonly Segment[]): Pick<Placed, 'layout' | 'heights'> {
  const style = getComputedStyle(list);
  const width = contentWidth(list);
  const paddingTop = parseFloat(style.paddingTop) || 0;
  const columns = o.columns === undefined ? 1 : gridColumns(width, o.columns.minWidth, o.columns.gap);
  let layout: NearLayout;
  let heights = prev.heights;
  if (o.aspect !== undefined) {
    const gap = o.columns?.gap ?? 0;
    const columnWidth = Math.max(0, (width - (columns - 1) * gap) / columns);
    layout = { width, columns, rowHeight: columnWidth * o.aspect, gap, paddingTop };
  } else {
    const same = prev.layout !== null && prev.layout.width === width && prev.layout.columns === columns;
    const rows = drawnRows(list, shown, o.keys ?? [], columns);
    const rowHeight = same && prev.layout!.rowHeight > 0 ? prev.layout!.rowHeight : usualHeight(rows.map(([, h]) => h));
    if (!same) heights = new Map();
    let written: Map<ItemKey, number> | null = null;
    for (const [key, h] of rows) {
      if (near(heights.get(key) ?? rowHeight, h)) continue;
      written ??= new Map(heights);
      if (near(h, rowHeight)) written.delete(key);
      else written.set(key, h);
      heights = written;
    }
    layout = { width, columns, rowHeight, gap: parseFloat(style.rowGap) || 0, paddingTop };
  }
  return { layout: sameLayout(prev.layout, layout) ? prev.layout : layout, heights };
}

// The runs near the view and in it, for the layout and heights of `p`.
function runsOfView(p: Placed, o: NearViewOptions, list: HTMLElement, scroller: HTMLElement | null): Placed {
  // Until a row has been drawn there is nothing to place the others by: the first run first.
  if (p.layout === null || p.layout.rowHeight <= 0) return { ...p, near: unplaced.near, view: null };
  const g = geometryOf({ count: o.count, runItems: o.runItems, aspect: o.aspect, keys: o.keys }, p);
  const [top, bottom] = viewOf(list, scroller, p.layout.paddingTop);
  return { ...p, near: runsNear(g, top - o.margin, bottom + o.margin), view: runsNear(g, top, bottom) };
}

// The item a focused element belongs to: the list's child that holds it, counted through `shown`.
function itemOf(list: HTMLElement, target: Element, shown: readonly Segment[]): number | null {
  let el: Element | null = target;
  while (el !== null && el.parentElement !== list) el = el.parentElement;
  if (el === null) return null;
  let child = [...list.children].indexOf(el);
  for (const s of shown) {
    const n = s.kind === 'box' ? 1 : s.to - s.from;
    if (child < n) return s.kind === 'box' ? null : s.from + child;
    child -= n;
  }
  return null;
}

export function useNearView(listRef: RefObject<HTMLElement | null>, o: NearViewOptions): NearView {
  const { count, runItems, aspect, keys, keep } = o;
  const [placed, setPlaced] = useState(unplaced);
  const [focus, setFocus] = useState<{ key: ItemKey; index: number } | null>(null);
  const windowed = canMeasure();
  const measured = aspect === undefined;
  // a list may stand in the page only while it has items
  const hasItems = count > 0;

  const geometry = useMemo(() => geometryOf({ count, runItems, aspect, keys }, placed), [count, runItems, aspect, keys, placed]);
  // The focused item and its neighbours stay, so that Tab and Shift+Tab go on from there; when
  // the focused item left the list, the one that took its place stays.
  const focusedAt = focus === null || keys === undefined ? -1 : keys.indexOf(focus.key);
  const focused = focus === null || focusedAt >= 0 ? focusedAt : Math.min(focus.index, count - 1);
  const segments = useMemo(() => {
    if (!windowed) return geometry.items === 0 ? [] : [{ kind: 'items' as const, from: 0, to: geometry.items }];
    const kept = [...(keep ?? []), ...(focused < 0 ? [] : [focused - 1, focused, focused + 1])].filter((i) => i >= 0 && i < geometry.items);
    return listSegments(geometry, [...runsIn(placed.near), ...kept.map((i) => runOfItem(geometry, i))]);
  }, [windowed, geometry, placed.near, keep, focused]);

  const latest = useRef({ o, placed, segments });
  // the last placing that reached the page (the latest may be on its way in a transition)
  const committed = useRef(placed);
  const scroller = useRef<HTMLElement | null | undefined>(undefined);
  const layoutKey = `${count} ${o.columns?.minWidth} ${o.columns?.gap} ${aspect}`;
  const measuredFor = useRef('');

  const update = useRef((how: 'render' | 'resize' | 'scroll') => {
    const list = listRef.current;
    const { o: now, placed: prev, segments: shown } = latest.current;
    // An empty list has nothing to measure; measuring it would force the first layout of a new
    // panel into the task that shows it, ahead of the loads that task starts.
    if (list === null || now.count === 0 || !canMeasure()) return;
    if (scroller.current === undefined) scroller.current = ownScroller(list);
    const sized = how === 'scroll' && prev.layout !== null ? prev : { ...prev, ...measure(prev, list, now, shown) };
    const next = runsOfView(sized, now, list, scroller.current);
    if (samePlaced(next, prev)) return;
    latest.current = { ...latest.current, placed: next };
    const drawn = committed.current;
    const viewDrawn = next.view !== null && inRange(drawn.near, next.view.from) && inRange(drawn.near, next.view.to);
    // What the view shows is drawn at once, in this task; the runs of the margin follow as work
    // that gives way to the frames.
    if (next.layout !== drawn.layout || !viewDrawn) {
      const first = next.view === null ? next : { ...next, near: viewFirst(next.near, next.view, drawn.near) };
      if (how === 'render') setPlaced(first);
      else flushSync(() => setPlaced(first));
      if (sameRange(first.near, next.near)) return;
    }
    startTransition(() => setPlaced(next));
  });

  useLayoutEffect(() => {
    committed.current = placed;
    latest.current = { o, placed, segments };
    // Measured rows are measured after every drawing; rows of a fixed height only when what
    // decides the layout changed.
    if (measured || measuredFor.current !== layoutKey || placed.layout === null) {
      measuredFor.current = layoutKey;
      update.current('render');
    }
  });

  useLayoutEffect(() => {
    const list = listRef.current;
    if (list === null || !windowed) return;
    const view = (scroller.current = ownScroller(list));
    const onScroll = () => update.current('scroll');
    const target = view ?? window;
    target.addEventListener('scroll', onScroll, { passive: true });
    const resize = new ResizeObserver(() => update.current('resize'));
    resize.observe(list);
    if (view !== null && view !== list) resize.observe(view);
    const onFocusIn = (e: FocusEvent) => {
      const { segments: shown, o: now } = latest.current;
      const index = e.target instanceof Element ? itemOf(list, e.target, shown) : null;
      const key = index === null ? undefined : now.keys?.[index];
      setFocus(index === null || key === undefined ? null : { key, index });
    };
    const onFocusOut = (e: FocusEvent) => {
      if (!(e.relatedTarget instanceof Node) || !list.contains(e.relatedTarget)) setFocus(null);
    };
    if (measured) {
      list.addEventListener('focusin', onFocusIn);
      list.addEventListener('focusout', onFocusOut);
    }
    return () => {
      target.removeEventListener('scroll', onScroll);
      resize.disconnect();
      list.removeEventListener('focusin', onFocusIn);
      list.removeEventListener('focusout', onFocusOut);
    };
  }, [listRef, windowed, measured, hasItems]);

  const all = { from: 0, to: Number.MAX_SAFE_INTEGER };
  return { layout: placed.layout, geometry, near: windowed ? placed.near : all, view: placed.view, segments };
}
