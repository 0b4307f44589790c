// The load every page writes: one answer, already read by its operation, into the page's state.
import { useEffect, useRef, type DependencyList } from 'react';
import { useCoalesced } from './useCoalesced';

const ignore = () => undefined;

// Loads when `deps` change (a null `load` loads nothing) and hands the value to `use`; the
// returned function loads again. One load of the kind at a time: what asks for a load while one
// is on its way only marks that one more follows it, so a flood of change signals costs at most
// two loads per round trip and the last one still starts after the last signal; a load whose
// answer is late beyond the bound of `coalesce` no longer holds the next one back. Each answer
// goes to the `use` of the render that started its load, only while no newer load has started;
// a failed load changes nothing, and an answer that arrives after the component left is dropped.
export function usePageData<T>(load: (() => Promise<T>) | null, use: (value: T) => void, deps: DependencyList): () => void {
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);
  const reload = useCoalesced(async () => {
    if (load === null || !alive.current) return ignore;
    const value = await load();
    return () => {
      if (alive.current) use(value);
    };
  });
  useEffect(() => {
    if (load !== null) reload();
    // The caller names what the load depends on; `load` and `use` are new every render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);
  return reload;
}
