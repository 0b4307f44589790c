import { useEffect, useState, type RefObject } from 'react';
import { cellGap } from './browse';
import { addChunks, chunksInView, type GridGeometry } from './nearChunks';

function measure(grid: HTMLElement): GridGeometry | null {
  const cell = grid.querySelector<HTMLElement>('.cellx');
  if (cell === null) return null;
  const style = getComputedStyle(grid);
  return {
    scrollTop: grid.scrollTop,
    viewHeight: grid.clientHeight,
    paddingTop: parseFloat(style.paddingTop) || 0,
    rowPitch: cell.offsetHeight + cellGap,
    columns: style.gridTemplateColumns.split(' ').filter((t) => t !== '').length,
  };
}

// The runs of cells that have come near the visible part of the grid since it was shown.
export function useNearChunks(gridRef: RefObject<HTMLDivElement | null>, count: number, cellSize: number) {
  const [shown, setShown] = useState<ReadonlySet<number>>(() => new Set([0]));
  useEffect(() => {
    const grid = gridRef.current;
    if (grid === null) return;
    let frame = 0;
    const update = () => {
      frame = 0;
      const geometry = measure(grid);
      if (geometry !== null) setShown((s) => addChunks(s, chunksInView(geometry, count)));
    };
    const schedule = () => {
      if (frame === 0) frame = requestAnimationFrame(update);
    };
    schedule();
    grid.addEventListener('scroll', schedule, { passive: true });
    const resize = new ResizeObserver(schedule);
    resize.observe(grid);
    return () => {
      grid.removeEventListener('scroll', schedule);
      resize.disconnect();
      if (frame !== 0) cancelAnimationFrame(frame);
    };
  }, [gridRef, count, cellSize]);
  return shown;
}
