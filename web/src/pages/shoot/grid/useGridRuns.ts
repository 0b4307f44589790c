import { useLayoutEffect, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { cellGap } from './browse';
import { addChunks, chunksInView } from './nearChunks';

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

const sameLayout = (a: RunLayout | null, b: RunLayout) => a !== null && a.width === b.width && a.columns === b.columns && a.rowPitch === b.rowPitch;

function contentWidth(grid: HTMLElement): { width: number; paddingTop: number } {
  const style = getComputedStyle(grid);
  const padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
  return { width: grid.clientWidth - padding, paddingTop: parseFloat(style.paddingTop) || 0 };
}

// The layout of the runs and the runs that have come near the visible part of the grid since
// it was shown. Both are answered before the frame is drawn (a resize, a new cell size, a
// scroll), so a run is never seen cut into the wrong rows or without its contents.
export function useGridRuns(gridRef: RefObject<HTMLDivElement | null>, count: number, cellSize: number) {
  const [layout, setLayout] = useState<RunLayout | null>(null);
  const [near, setNear] = useState<ReadonlySet<number>>(() => new Set([0]));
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
  return { layout, near };
}
