// A reload of one kind for a component: one run at a time (see `coalesce`), each run the one of
// the latest render. The returned function keeps its identity for the component's life.
import { useCallback, useLayoutEffect, useRef } from 'react';
import { coalesce } from '../api';

export function useCoalesced(run: () => Promise<unknown>): () => void {
  const latest = useRef(run);
  useLayoutEffect(() => {
    latest.current = run;
  });
  const trigger = useRef<(() => void) | null>(null);
  return useCallback(() => {
    trigger.current ??= coalesce(() => latest.current());
    trigger.current();
  }, []);
}
