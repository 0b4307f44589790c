import { useLayoutEffect, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { cellGap } from './browse';
import { addChunks, boxedRange, boxedRuns, chunksInView, type RunRange } from './nearChunks';

// How the grid's runs of cells are laid out: the number of columns (as many as fit with the
// cell size as their minimum width, widened equally) and the distance from row to row.
export interface RunLayout {
  width: number;
  columns: number;
  rowPitch: number;
}

// A cell is 1.08 times as high as it is wide.
const cellAspect = 1.08;

export function runLayout(contentWidth: number, cellSize: number): RunLayout {
  const columns = Math.max(1, Math.floor((contentWidth + cellGap) / (cellSize + cellGap)));
  const columnWidth = Math.max(0, (contentWidth - (columns - 1) * cellGap) / columns);
  return { width: contentWidth, columns, rowPitch: columnWidth * cellAspect + cellGap };
}

const sameRange = (a: RunRange, b: RunRange) => a.from === b.from && a.to === b.to;

const sameLayout = (a: RunLayout | null, b: RunLayout) =>
  a !== null && a.width === b.width && a.columns === b.columns && a.rowPitch === b.rowPitch;

// The width of a run (the grid's inner width, exactly, from the first run's box) and the
// grid's top padding.
function contentWidth(grid: HTMLElement): { width: number; paddingTop: number } {
  const style = getComputedStyle(grid);
  const paddingTop = parseFloat(style.paddingTop) || 0;
  const run = grid.querySelector('.grid-run');
  if (run !== null) return { width: run.getBoundingClientRect().width, paddingTop };
  const padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
  return { width: grid.clientWidth - padding, paddingTop };
}

// The layout of the runs, the runs that have come near the visible part of the grid since it
// was shown, and the range of runs that hold their cells' boxes. All are answered before the
// frame is drawn (a resize, a new cell size, a scroll), so a run is never seen cut into the
// wrong rows or without its contents.
export function useGridRuns(gridRef: RefObject<HTMLDivElement | null>, count: number, cellSize: number) {
  const [layout, setLayout] = useState<RunLayout | null>(null);
  const [near, setNear] = useState<ReadonlySet<number>>(() => new Set([0]));
  const [boxed, setBoxed] = useState<RunRange>({ from: 0, to: boxedRuns });
  const hasCells = count > 0;
  useLayoutEffect(() => {
    const grid = gridRef.current;
    if (grid === null || !hasCells) return;
    const update = () => {
      const { width, paddingTop } = contentWidth(grid);
      const next = runLayout(width, cellSize);
      setLayout((l) => (sameLayout(l, next) ? l : next));
      const geometry = { scrollTop: grid.scrollTop, viewHeight: grid.clientHeight, paddingTop, ...next };
      setNear((s) => addChunks(s, chunksInView(geometry, count)));
      const range = boxedRange(geometry, count);
      setBoxed((r) => (sameRange(r, range) ? r : range));
    };
    update();
    const onScroll = () => flushSync(update);
    grid.addEventListener('scroll', onScroll, { passive: true });
    const resize = new ResizeObserver(() => flushSync(update));
    resize.observe(grid);
    return () => {
      grid.removeEventListener('scroll', onScroll);
      resize.disconnect();
    };
  }, [gridRef, count, hasCells, cellSize]);
  return { layout, near, boxed };
}
