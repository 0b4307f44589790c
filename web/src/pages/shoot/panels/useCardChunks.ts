// Cards drawn in chunks: the first chunk at once, the next whenever the end of the drawn ones
// comes near the visible part of the scrolling container, so thousands of groups never block
// the page.
import { useEffect, useRef, useState } from 'react';
import { scrollingParent } from '../../../ui';

export const cardChunk = 30;

// How far below the visible part the next chunk is already drawn.
const aheadPx = 800;

const canObserve = typeof IntersectionObserver !== 'undefined';

// The number of cards to draw and the element to put after the drawn cards.
export function useCardChunks(total: number) {
  const [drawn, setDrawn] = useState(cardChunk);
  const end = useRef<HTMLDivElement>(null);
  const more = canObserve && total > drawn;

  useEffect(() => {
    const marker = end.current;
    if (!more || marker === null) return;
    // A new observer reports at once, so a chunk that leaves the end still in reach is
    // followed by the next one.
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) setDrawn((n) => n + cardChunk);
      },
      { root: scrollingParent(marker), rootMargin: `0px 0px ${aheadPx}px 0px` },
    );
    observer.observe(marker);
    return () => observer.disconnect();
  }, [drawn, more, total]);

  // Without an observer (not in any web view the page runs in) every card is drawn at once.
  return { drawn: canObserve ? drawn : total, end, more };
}
