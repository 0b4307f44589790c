// How many of a run's cells draw their contents: none while the run is far from the view, all of
// them at once while it is in view, and, for a run that came near outside the view, a piece at a
// time, each piece a task of its own, so that the frames and the keys go on between the pieces
// and a run coming near never draws its hundred cells in one task.
import { useEffect, useState } from 'react';

export const fillPiece = 20;

export function useFilledCells(near: boolean, inView: boolean, length: number): number {
  const [filled, setFilled] = useState(near && inView ? length : 0);
  const [wasNear, setWasNear] = useState(near);
  let now = filled;
  if (wasNear !== near) {
    setWasNear(near);
    now = 0;
  }
  if (near && inView) now = length;
  if (now !== filled) setFilled(now);
  const pending = near && now < length;
  useEffect(() => {
    if (!pending) return;
    const timer = setTimeout(() => setFilled((f) => Math.min(length, f + fillPiece)), 0);
    return () => clearTimeout(timer);
  }, [pending, now, length]);
  return near ? now : 0;
}
