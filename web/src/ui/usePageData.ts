// The load every page writes: one answer, read by a checked reader, into the page's state.
import { useEffect, type DependencyList } from 'react';

// Loads when `deps` change (a null `load` loads nothing) and hands what `read` makes of the
// answer to `use`. A failed load, or an answer `read` gives null for, changes nothing; an answer
// that arrives after the component left, or after `deps` changed again, is dropped.
export function usePageData<T>(
  load: (() => Promise<unknown>) | null,
  read: (answer: unknown) => T | null,
  use: (value: T) => void,
  deps: DependencyList,
): void {
  useEffect(() => {
    if (load === null) return;
    let gone = false;
    load().then(
      (answer) => {
        const value = read(answer);
        if (!gone && value !== null) use(value);
      },
      () => undefined,
    );
    return () => {
      gone = true;
    };
    // The caller names what the load depends on; `load`, `read` and `use` are new every render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);
}
