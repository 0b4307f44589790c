// Which chunks of the person grid hold their cards: the first at once, any other from the moment
// its box comes near the visible part of the page; a chunk once drawn stays. The grid's columns
// and the height of a row come from watching the sizes of the grid and of its first card, read
// by the web view after its own layout, so that no layout is forced for them.
import { useEffect, useRef, useState, type RefObject } from 'react';
import { scrollingParent } from '../../ui';
import { cardGap, chunkSize, gridColumns, resized, withChunks, type DrawnChunks } from './personChunks';

// How far beyond the visible part, above and below, a chunk is already drawn.
const aheadPx = 800;

// A row's height until a card has been measured: the card as the style sheet draws it, with
// one line of name and one of team.
const estimatedRowPitch = 140;

const canObserve = typeof IntersectionObserver !== 'undefined';
const canWatchSize = typeof ResizeObserver !== 'undefined';

interface GridLayout {
  columns: number;
  rowPitch: number;
}

const borderHeight = (entry: ResizeObserverEntry) => entry.borderBoxSize[0]?.blockSize ?? entry.contentRect.height;

// The grid's columns and row pitch, from the sizes of the grid and of its first card.
function useGridLayout(grid: RefObject<HTMLDivElement | null>) {
  const [layout, setLayout] = useState<GridLayout>({ columns: 1, rowPitch: estimatedRowPitch });
  const watch = useRef<{ observer: ResizeObserver; card: Element | null } | null>(null);

  useEffect(() => {
    const el = grid.current;
    if (!canWatchSize || el === null) return;
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        if (entry.target === el) {
          const columns = gridColumns(entry.contentRect.width);
          setLayout((l) => (l.columns === columns ? l : { ...l, columns }));
        } else {
          const rowPitch = borderHeight(entry) + cardGap;
          setLayout((l) => (l.rowPitch === rowPitch ? l : { ...l, rowPitch }));
        }
      }
    });
    observer.observe(el);
    watch.current = { observer, card: null };
    return () => {
      observer.disconnect();
      watch.current = null;
    };
  }, [grid]);

  // After every drawing: the first card is the one whose height stands for a row.
  useEffect(() => {
    const w = watch.current;
    const card = grid.current?.querySelector('.person-card') ?? null;
    if (w === null || card === w.card) return;
    if (w.card !== null) w.observer.unobserve(w.card);
    if (card !== null) w.observer.observe(card);
    w.card = card;
  });

  return layout;
}

export function usePersonChunks(count: number) {
  const grid = useRef<HTMLDivElement>(null);
  const layout = useGridLayout(grid);
  const size = chunkSize(layout.columns);
  const [counted, setCounted] = useState<DrawnChunks>(() => ({ size, chunks: new Set([0]) }));
  const drawn = resized(counted, size);
  if (drawn !== counted) setCounted(drawn);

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
