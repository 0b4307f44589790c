// The grid's runs of cells: the list drawn near the view (ui/useNearView) in runs of about a
// hundred cells, as many columns as fit with the cell size as their minimum width, each row as
// high as a cell of the columns' width. Only the runs near the view draw their cells' contents
// and have their thumbnail elements; the web view's own lazy loading then fetches each thumbnail
// as it comes near. A few runs on either side of the view hold their cells' boxes alone (a
// box's size never depends on its contents, and the web view skips it), and all other runs are
// empty boxes of their height, so whatever was scrolled a grid of tens of thousands of pictures
// holds a few hundred drawn cells and about a thousand boxes.
import { startTransition, useEffect, useState, type RefObject } from 'react';
import { cellAspect, cellGap, columnsIn, useNearView, type ListGeometry, type NearLayout, type RunRange } from '../../../ui';

export const runCells = 100;

// Reaches beyond the web view's own lazy-loading distance, so that distance still decides.
const nearMarginPx = 3000;

// Runs within this many runs of the view hold their cells' boxes; the others stand empty.
export const boxedRuns = 5;

// The runs that hold cells: those in view and `spread` runs on either side; before the grid is
// laid out, the first runs.
export function boxedRange(view: RunRange | null, spread = boxedRuns): RunRange {
  if (view === null) return { from: 0, to: spread };
  return { from: Math.max(0, view.from - spread), to: view.to + spread };
}

// The columns the grid draws at this cell size, also the rows the keys step by.
export const gridColumnsIn = (grid: HTMLElement, cellSize: number) => columnsIn(grid, cellSize, cellGap);

export interface GridRuns {
  // null until the grid's width is known
  layout: NearLayout | null;
  geometry: ListGeometry;
  near: RunRange;
  boxed: RunRange;
  // the runs in view, null before the first measuring
  view: RunRange | null;
}

export function useGridRuns(gridRef: RefObject<HTMLDivElement | null>, count: number, cellSize: number): GridRuns {
  const { layout, geometry, near, view } = useNearView(gridRef, {
    count,
    runItems: runCells,
    margin: nearMarginPx,
    columns: { minWidth: cellSize, gap: cellGap },
    aspect: cellAspect,
  });
  // The boxes around the view follow the first drawing as work that gives way to the frames,
  // so that the first cells are not held up by a thousand boxes.
  const [boxing, setBoxing] = useState(false);
  const laidOut = layout !== null;
  useEffect(() => {
    if (laidOut) startTransition(() => setBoxing(true));
  }, [laidOut]);
  return { layout, geometry, near, boxed: boxing ? boxedRange(view) : near, view };
}
