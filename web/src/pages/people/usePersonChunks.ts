// Which chunks of the person grid hold their cards: the first at once, any other from the moment
// its box comes near the visible part of the page; a chunk once drawn stays. The grid's columns
// and the height of a row are read before the first frame and after every resize, so the boxes
// stand where the cards will.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { scrollingParent } from '../../ui';
import { cardGap, chunkSize, gridColumns, resized, withChunks, type DrawnChunks } from './personChunks';

// How far beyond the visible part, above and below, a chunk is already drawn.
const aheadPx = 800;

// A row's height until a card can be measured: the card as the style sheet draws it, one line
// of name and one of team.
const estimatedRowPitch = 140;

const canObserve = typeof IntersectionObserver !== 'undefined';
const canWatchSize = typeof ResizeObserver !== 'undefined';

interface GridLayout {
  columns: number;
  rowPitch: number;
}

export function usePersonChunks(count: number) {
  const grid = useRef<HTMLDivElement>(null);
  const [layout, setLayout] = useState<GridLayout>({ columns: 1, rowPitch: estimatedRowPitch });
  const size = chunkSize(layout.columns);
  const [counted, setCounted] = useState<DrawnChunks>(() => ({ size, chunks: new Set([0]) }));
  const drawn = resized(counted, size);
  if (drawn !== counted) setCounted(drawn);
  const hasCards = count > 0;

  useLayoutEffect(() => {
    const el = grid.current;
    if (el === null) return;
    const measure = () => {
      const columns = gridColumns(el.clientWidth);
      const card = el.querySelector('.person-card');
      const rowPitch = card === null ? estimatedRowPitch : card.getBoundingClientRect().height + cardGap;
      setLayout((l) => (l.columns === columns && l.rowPitch === rowPitch ? l : { columns, rowPitch }));
    };
    measure();
    if (!canWatchSize) return;
    const watch = new ResizeObserver(measure);
    watch.observe(el);
    return () => watch.disconnect();
  }, [hasCards]);

  useEffect(() => {
    const el = grid.current;
    if (!canObserve || el === null) return;
    const boxes = el.querySelectorAll('.person-box');
    if (boxes.length === 0) return;
    // A new observer reports at once, so a box that is still near after a chunk was drawn is
    // drawn next.
    const observer = new IntersectionObserver(
      (entries) => {
        const near = entries.filter((e) => e.isIntersecting).map((e) => Number(e.target.getAttribute('data-chunk')));
        if (near.length > 0) setCounted((d) => withChunks(resized(d, size), near));
      },
      { root: scrollingParent(el), rootMargin: `${aheadPx}px 0px` },
    );
    boxes.forEach((box) => observer.observe(box));
    return () => observer.disconnect();
  }, [drawn, size, count, layout]);

  // Without an observer (not in any web view the page runs in) every chunk is drawn.
  const isDrawn = (chunk: number) => !canObserve || drawn.chunks.has(chunk);
  return { grid, size, layout, isDrawn };
}
