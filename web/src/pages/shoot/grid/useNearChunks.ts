import { useEffect, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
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

// The runs of cells that have come near the visible part of the grid since it was shown. A
// scroll is answered before the frame is drawn, so a run is never seen without its contents.
export function useNearChunks(gridRef: RefObject<HTMLDivElement | null>, count: number, cellSize: number) {
  const [shown, setShown] = useState<ReadonlySet<number>>(() => new Set([0]));
  useEffect(() => {
    const grid = gridRef.current;
    if (grid === null) return;
    const update = () => {
      const geometry = measure(grid);
      if (geometry !== null) setShown((s) => addChunks(s, chunksInView(geometry, count)));
    };
    const onScroll = () => flushSync(update);
    const frame = requestAnimationFrame(update);
    grid.addEventListener('scroll', onScroll, { passive: true });
    const resize = new ResizeObserver(update);
    resize.observe(grid);
    return () => {
      cancelAnimationFrame(frame);
      grid.removeEventListener('scroll', onScroll);
      resize.disconnect();
    };
  }, [gridRef, count, cellSize]);
  return shown;
}
