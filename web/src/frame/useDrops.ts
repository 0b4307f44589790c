// File drops on the window go to the handler of the page that takes them (home, people).
import { useCallback, useEffect, useRef, useState } from 'react';
import { listenFileDrops } from '../api';
import type { DropHandler, SetDrop } from '../ui';

export function useDrops(running: boolean) {
  const [dragging, setDragging] = useState(false);
  const handler = useRef<DropHandler | null>(null);
  const setDrop: SetDrop = useCallback((next) => {
    handler.current = next;
  }, []);

  useEffect(() => {
    if (!running) return;
    let stop: (() => void) | null = null;
    let gone = false;
    listenFileDrops((paths) => handler.current?.(paths), setDragging).then(
      (stopFn) => {
        if (gone) stopFn();
        else stop = stopFn;
      },
      () => undefined,
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, [running]);

  return { dragging, setDrop };
}
