import { memo, useLayoutEffect, useRef, type CSSProperties, type RefObject } from 'react';
import type { ShootImage } from '../../../api';
import { inRange, type NearLayout } from '../../../ui';
import { drawnRuns, runHeight, runImages } from './drawnRuns';
import { GridCell, type OpenHandler, type SelectHandler } from './GridCell';
import { chunkPicks } from './runPicks';
import { scrollToCell } from './scrollToCell';
import { useFilledCells } from './useFilledCells';
import { runCells, useGridRuns } from './useGridRuns';

interface GridProps {
  list: readonly ShootImage[];
  current: number;
  picks: ReadonlySet<number>;
  active: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
  gridRef: RefObject<HTMLDivElement | null>;
  // where the grid tells the columns it draws, the ones the keys step by
  columnsRef: RefObject<number | null>;
  cellSize: number;
}

// The cells are drawn in runs of whole rows, about a hundred cells each, every run a grid of
// its own that the web view skips while it is off screen (it then keeps the run's size, known
// from the cell size). A step or a pick in a shoot of thousands of pictures so revisits one or
// two runs, not every cell. Only the runs near the view draw their cells (those outside the
// view a piece at a time, useFilledCells); a few runs around them draw the cells' boxes, and
// all other runs (but the current picture's) are empty boxes of their height, also those that
// were near before: what is drawn follows the view.
// Until the grid's width is known (the first drawing), one run of the first cells stands in.
export const Grid = memo(function Grid({ list, current, picks, active, onSelect, onOpen, gridRef, columnsRef, cellSize }: GridProps) {
  const { layout, geometry, near, boxed, view } = useGridRuns(gridRef, list.length, cellSize);
  const perRun = layout === null ? runCells : geometry.columns * geometry.rowsPerRun;
  const currentId = list[current]?.id;
  // The current cell is scrolled into view whenever it is another picture, and when the grid is
  // shown again (after the loupe or a panel); only once the runs are laid out, since its place
  // comes from their rows.
  const laidOut = layout !== null;
  const latest = useRef({ current, layout });
  useLayoutEffect(() => {
    latest.current = { current, layout };
  });
  const columns = layout?.columns ?? null;
  useLayoutEffect(() => {
    columnsRef.current = columns;
    return () => {
      columnsRef.current = null;
    };
  }, [columns, columnsRef]);
  useLayoutEffect(() => {
    const grid = gridRef.current;
    const { current: position, layout: rows } = latest.current;
    if (currentId === undefined || !laidOut || rows === null || grid === null) return;
    const geometry = { columns: rows.columns, rowPitch: rows.rowHeight + rows.gap, gap: rows.gap, paddingTop: rows.paddingTop };
    const to = scrollToCell(position, geometry, { scrollTop: grid.scrollTop, viewHeight: grid.clientHeight });
    if (to !== null) grid.scrollTop = to;
  }, [currentId, laidOut, gridRef]);
  return (
    <div className="lib-grid" ref={gridRef}>
      {list.length === 0 ? (
        <div className="empty">{active ? 'Bilder werden eingelesen …' : 'Keine Bilder in dieser Ansicht.'}</div>
      ) : (
        drawnRuns({ count: list.length, perRun, layout, near, boxed, current }).map((run) => {
          if (run.kind === 'empty') return <EmptyRuns key={`e${run.from}`} height={run.height} />;
          const images = runImages(list, perRun, run.k);
          return (
            <GridRun
              key={run.k}
              images={images}
              start={run.start}
              layout={layout}
              current={run.hasCurrent ? current : -1}
              picks={picks}
              pickedHere={chunkPicks(images, picks)}
              near={run.near}
              inView={view === null || inRange(view, run.k)}
              onSelect={onSelect}
              onOpen={onOpen}
            />
          );
        })
      )}
    </div>
  );
});

interface RunProps {
  images: readonly ShootImage[];
  start: number;
  layout: NearLayout | null;
  current: number;
  picks: ReadonlySet<number>;
  // which of this run's pictures are picked; stands in for `picks` when comparing inputs
  pickedHere: string;
  near: boolean;
  // whether the run is in view: its cells are then drawn at once
  inView: boolean;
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
  a.inView === b.inView &&
  a.onSelect === b.onSelect &&
  a.onOpen === b.onOpen;

// Runs far from the view: their height, no cells.
const EmptyRuns = memo(function EmptyRuns({ height }: { height: number }) {
  return <div className="grid-run empty-run" style={{ height: `${height.toFixed(2)}px` }} />;
});

function runStyle(layout: NearLayout | null, cells: number): CSSProperties | undefined {
  if (layout === null) return undefined;
  const height = runHeight(layout, cells);
  return {
    gridTemplateColumns: `repeat(${layout.columns}, minmax(0, 1fr))`,
    containIntrinsicSize: `auto ${layout.width}px auto ${height.toFixed(2)}px`,
  };
}

const GridRun = memo(function GridRun({ images, start, layout, current, picks, near, inView, onSelect, onOpen }: RunProps) {
  const filled = useFilledCells(near, inView, images.length);
  return (
    <div className="grid-run" style={runStyle(layout, images.length)}>
      {images.map((image, i) => (
        <GridCell
          key={image.id}
          image={image}
          position={start + i}
          current={start + i === current}
          picked={picks.has(image.id)}
          near={i < filled || start + i === current}
          onSelect={onSelect}
          onOpen={onOpen}
        />
      ))}
    </div>
  );
}, sameRun);
