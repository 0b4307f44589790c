import { startTransition, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { cellGap } from './browse';
import { boxedRange, boxedRuns, runsInView, sameRange, viewIsDrawn, type GridGeometry, type RunRange } from './nearChunks';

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

// What the grid draws: the layout (null until the grid's width is known), the runs near the
// view, which draw their cells, and the range of runs that hold their cells' boxes.
export interface GridRuns {
  layout: RunLayout | null;
  near: RunRange;
  boxed: RunRange;
}

const sameLayout = (a: RunLayout | null, b: RunLayout | null) =>
  a === b || (a !== null && b !== null && a.width === b.width && a.columns === b.columns && a.rowPitch === b.rowPitch);

const sameRuns = (a: GridRuns, b: GridRuns) => sameLayout(a.layout, b.layout) && sameRange(a.near, b.near) && sameRange(a.boxed, b.boxed);

const firstRuns: GridRuns = { layout: null, near: { from: 0, to: 0 }, boxed: { from: 0, to: boxedRuns } };

// The width of a run (the grid's inner width, exactly, from the first run's box) and the
// grid's top padding.
function measure(grid: HTMLElement): { width: number; paddingTop: number } {
  const style = getComputedStyle(grid);
  const paddingTop = parseFloat(style.paddingTop) || 0;
  const run = grid.querySelector('.grid-run');
  if (run !== null) return { width: run.getBoundingClientRect().width, paddingTop };
  const padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
  return { width: grid.clientWidth - padding, paddingTop };
}

// The grid's runs, answered before the frame is drawn (a resize, a new cell size, a scroll into
// runs not drawn yet), so that a run is never seen cut into the wrong rows or without its
// contents. A scroll reads only the scroll position and the view's height, and draws only when
// another range of runs came near: most scroll events cost nothing. While the view stays within
// the runs drawn, the runs a scroll brings near are drawn as work that gives way to the frames,
// in slices, so that scrolling never waits for a hundred cells to be built.
export function useGridRuns(gridRef: RefObject<HTMLDivElement | null>, count: number, cellSize: number): GridRuns {
  const [runs, setRuns] = useState<GridRuns>(firstRuns);
  const shown = useRef(runs);
  // the runs of the last drawing that reached the page (`shown` may be on its way)
  const drawn = useRef(runs);
  useLayoutEffect(() => {
    drawn.current = runs;
  }, [runs]);
  const hasCells = count > 0;
  useLayoutEffect(() => {
    const grid = gridRef.current;
    if (grid === null || !hasCells) return;
    let measured = measure(grid);
    let layout = runLayout(measured.width, cellSize);
    const update = (draw: (next: GridRuns, geometry: GridGeometry) => void) => {
      const geometry = { scrollTop: grid.scrollTop, viewHeight: grid.clientHeight, paddingTop: measured.paddingTop, ...layout };
      const next: GridRuns = {
        layout: sameLayout(shown.current.layout, layout) ? shown.current.layout : layout,
        near: runsInView(geometry, count) ?? firstRuns.near,
        boxed: boxedRange(geometry, count),
      };
      if (sameRuns(shown.current, next)) return;
      shown.current = next;
      draw(next, geometry);
    };
    const drawNow = (next: GridRuns) => flushSync(() => setRuns(next));
    const drawSoon = (next: GridRuns, geometry: GridGeometry) => {
      const view = runsInView(geometry, count, 0);
      if (sameLayout(drawn.current.layout, next.layout) && viewIsDrawn(drawn.current.near, view)) startTransition(() => setRuns(next));
      else drawNow(next);
    };
    update(setRuns);
    const onScroll = () => update(drawSoon);
    grid.addEventListener('scroll', onScroll, { passive: true });
    const resize = new ResizeObserver(() => {
      measured = measure(grid);
      layout = runLayout(measured.width, cellSize);
      update(drawNow);
    });
    resize.observe(grid);
    return () => {
      grid.removeEventListener('scroll', onScroll);
      resize.disconnect();
    };
  }, [gridRef, count, hasCells, cellSize]);
  return runs;
}
