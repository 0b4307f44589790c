import { memo, useLayoutEffect, useMemo, useRef, type CSSProperties, type RefObject } from 'react';
import type { ShootImage } from '../../../api';
import { cellGap } from './browse';
import { chunkPicks, chunkSize, runRows, splitChunks } from './chunks';
import { GridCell, type OpenHandler, type SelectHandler } from './GridCell';
import { inRange, type RunRange } from './nearChunks';
import { scrollToCell } from './scrollToCell';
import { useGridRuns, type RunLayout } from './useGridRuns';

interface GridProps {
  list: readonly ShootImage[];
  current: number;
  picks: ReadonlySet<number>;
  active: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
  gridRef: RefObject<HTMLDivElement | null>;
  cellSize: number;
}

// The cells are drawn in runs of whole rows, about a hundred cells each, every run a grid of
// its own that the web view skips while it is off screen (it then keeps the run's size, known
// from the cell size). A step or a pick in a shoot of thousands of pictures so revisits one or
// two runs, not every cell. Only the runs near the view draw their cells; a few runs around
// them draw the cells' boxes, and all other runs (but the current picture's) are empty boxes
// of their height, also those that were near before: what is drawn follows the view.
// Until the grid's width is known (the first drawing), one run of the first cells stands in.
export const Grid = memo(function Grid({ list, current, picks, active, onSelect, onOpen, gridRef, cellSize }: GridProps) {
  const { layout, near, boxed } = useGridRuns(gridRef, list.length, cellSize);
  const perRun = layout === null ? chunkSize : layout.columns * runRows(layout.columns);
  const runs = useMemo(() => (layout === null ? [list.slice(0, chunkSize)] : splitChunks(list, perRun)), [list, layout, perRun]);
  const currentId = list[current]?.id;
  // The current cell is scrolled into view whenever it is another picture, and when the grid is
  // shown again (after the loupe or a panel); only once the runs are laid out, since its place
  // comes from their rows.
  const laidOut = layout !== null;
  const latest = useRef({ current, layout });
  useLayoutEffect(() => {
    latest.current = { current, layout };
  });
  useLayoutEffect(() => {
    const grid = gridRef.current;
    const { current: position, layout: rows } = latest.current;
    if (currentId === undefined || !laidOut || rows === null || grid === null) return;
    const paddingTop = parseFloat(getComputedStyle(grid).paddingTop) || 0;
    const to = scrollToCell(position, { ...rows, gap: cellGap, paddingTop }, { scrollTop: grid.scrollTop, viewHeight: grid.clientHeight });
    if (to !== null) grid.scrollTop = to;
  }, [currentId, laidOut, gridRef]);
  return (
    <div className="lib-grid" ref={gridRef}>
      {list.length === 0 ? (
        <div className="empty">{active ? 'Bilder werden eingelesen …' : 'Keine Bilder in dieser Ansicht.'}</div>
      ) : (
        drawnRuns(runs, perRun, layout, near, boxed, current).map((run) =>
          run.kind === 'empty' ? (
            <EmptyRuns key={`e${run.from}`} height={run.height} />
          ) : (
            <GridRun
              key={run.k}
              images={run.images}
              start={run.start}
              layout={layout}
              current={run.hasCurrent ? current : -1}
              picks={picks}
              pickedHere={chunkPicks(run.images, picks)}
              near={run.near}
              onSelect={onSelect}
              onOpen={onOpen}
            />
          ),
        )
      )}
    </div>
  );
});

interface RunProps {
  images: readonly ShootImage[];
  start: number;
  layout: RunLayout | null;
  current: number;
  picks: ReadonlySet<number>;
  // which of this run's pictures are picked; stands in for `picks` when comparing inputs
  pickedHere: string;
  near: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
}

const sameRun = (a: RunProps, b: RunProps) =>
  a.images === b.images &&
  a.start === b.start &&
  a.layout === b.layout &&
  a.current === b.current &&
  a.pickedHere === b.pickedHere &&
  a.near === b.near &&
  a.onSelect === b.onSelect &&
  a.onOpen === b.onOpen;

const runHeight = (layout: RunLayout, cells: number) => Math.ceil(cells / layout.columns) * layout.rowPitch - cellGap;

type DrawnRun =
  | { kind: 'empty'; from: number; height: number }
  | { kind: 'cells'; k: number; images: readonly ShootImage[]; start: number; near: boolean; hasCurrent: boolean };

// The runs as they are drawn: the runs near the view (and the current picture's) with their
// cells, and each stretch of runs between them as one empty box of their height, so that the
// page holds a handful of elements whatever the shoot's size.
function drawnRuns(
  runs: readonly (readonly ShootImage[])[],
  perRun: number,
  layout: RunLayout | null,
  near: RunRange,
  boxed: RunRange,
  current: number,
): DrawnRun[] {
  const drawn: DrawnRun[] = [];
  let empty: { from: number; height: number } | null = null;
  for (const [k, images] of runs.entries()) {
    const start = k * perRun;
    const hasCurrent = current >= start && current < start + images.length;
    const isNear = inRange(near, k);
    if (layout !== null && !hasCurrent && !isNear && !inRange(boxed, k)) {
      const height = runHeight(layout, images.length);
      if (empty === null) empty = { from: k, height };
      else empty.height += cellGap + height;
      continue;
    }
    if (empty !== null) drawn.push({ kind: 'empty', ...empty });
    empty = null;
    drawn.push({ kind: 'cells', k, images, start, near: isNear, hasCurrent });
  }
  if (empty !== null) drawn.push({ kind: 'empty', ...empty });
  return drawn;
}

// Runs far from the view: their height, no cells.
const EmptyRuns = memo(function EmptyRuns({ height }: { height: number }) {
  return <div className="grid-run empty-run" style={{ height: `${height.toFixed(2)}px` }} />;
});

function runStyle(layout: RunLayout | null, cells: number): CSSProperties | undefined {
  if (layout === null) return undefined;
  const height = runHeight(layout, cells);
  return {
    gridTemplateColumns: `repeat(${layout.columns}, minmax(0, 1fr))`,
    containIntrinsicSize: `auto ${layout.width}px auto ${height.toFixed(2)}px`,
  };
}

const GridRun = memo(function GridRun({ images, start, layout, current, picks, near, onSelect, onOpen }: RunProps) {
  return (
    <div className="grid-run" style={runStyle(layout, images.length)}>
      {images.map((image, i) => (
        <GridCell
          key={image.id}
          image={image}
          position={start + i}
          current={start + i === current}
          picked={picks.has(image.id)}
          near={near || start + i === current}
          onSelect={onSelect}
          onOpen={onOpen}
        />
      ))}
    </div>
  );
}, sameRun);
