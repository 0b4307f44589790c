// A reload of one kind for a component: one run at a time (see `coalesce`), each run the one of
// the latest render. The run loads and answers with the step that applies what it loaded, which
// is taken only while no newer run has started. The returned function keeps its identity for the
// component's life.
import { useCallback, useLayoutEffect, useRef } from 'react';
import { coalesce, type CoalescedRun } from '../api';

export function useCoalesced(run: CoalescedRun): () => void {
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
