// The browsing state of the shoot page (current index, loupe, picks, anchor, cell size), the
// stable handlers of the grid's cells and the window's keyboard handler.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { readStored, writeStored, type ShootImage } from '../../../api';
import {
  cellSizeDefault,
  cellSizeFrom,
  cellSizeKey,
  currentPosition,
  keyEffect,
  keysOff,
  pick,
  type Modifiers,
  type PickState,
} from './browse';
import { gridColumnsIn } from './useGridRuns';

const noPicks: PickState = { picks: new Set(), anchor: 0 };

export function useBrowseState() {
  const [index, setIndex] = useState(0);
  const [loupe, setLoupe] = useState(false);
  const [pickState, setPickState] = useState<PickState>(noPicks);
  const [cellSize, setCellSize] = useState(() => cellSizeFrom(readStored(cellSizeKey, String(cellSizeDefault))));

  const storeCellSize = useCallback((text: string) => {
    setCellSize(cellSizeFrom(text));
    writeStored(cellSizeKey, text);
  }, []);
  const clearPicks = useCallback(() => setPickState((s) => (s.picks.size === 0 ? s : { ...s, picks: new Set() })), []);

  return { index, setIndex, loupe, setLoupe, pickState, setPickState, clearPicks, cellSize, storeCellSize };
}

export type BrowseState = ReturnType<typeof useBrowseState>;

interface BrowseInputs {
  browse: BrowseState;
  list: readonly ShootImage[];
  keysBlocked: boolean;
}

// Handlers that keep their identity for the page's life, so that the memoised cells are
// redrawn only when their own inputs change; they read the latest values through a ref.
export function useBrowseHandlers({ browse, list, keysBlocked }: BrowseInputs) {
  const gridRef = useRef<HTMLDivElement>(null);
  // the columns the grid draws, told by the grid once it is laid out
  const columnsRef = useRef<number | null>(null);
  const position = currentPosition(browse.index, list.length);
  const latest = useRef({ list, position, loupe: browse.loupe, pickState: browse.pickState, keysBlocked, cellSize: browse.cellSize });
  useLayoutEffect(() => {
    latest.current = { list, position, loupe: browse.loupe, pickState: browse.pickState, keysBlocked, cellSize: browse.cellSize };
  });
  const { setIndex, setLoupe, setPickState } = browse;

  const onSelect = useCallback(
    (clicked: number, mods: Modifiers) => {
      const { list: now, position: current } = latest.current;
      setPickState((s) => pick(s, clicked, mods, now, current));
      setIndex(clicked);
    },
    [setIndex, setPickState],
  );

  const onOpen = useCallback(
    (clicked: number) => {
      setIndex(clicked);
      setLoupe(true);
    },
    [setIndex, setLoupe],
  );

  useEffect(() => {
    const onKeyDown = (e: KeyboardEvent) => {
      const now = latest.current;
      const tag = e.target instanceof Element ? e.target.tagName : undefined;
      if (keysOff(tag, now.keysBlocked, now.list.length)) return;
      const grid = now.loupe ? null : gridRef.current;
      const effect = keyEffect(
        { key: e.key, meta: e.metaKey, ctrl: e.ctrlKey },
        {
          loupe: now.loupe,
          position: now.position,
          count: now.list.length,
          // the columns the grid draws (measured only before its first layout, since measuring
          // lays out what the last drawing changed); 5 while it is not shown
          columns: grid === null ? 5 : (columnsRef.current ?? gridColumnsIn(grid, now.cellSize)),
          hasPicks: now.pickState.picks.size > 0,
        },
      );
      if (effect.kind === 'none') return;
      e.preventDefault();
      if (effect.kind === 'pickAll') setPickState((s) => ({ ...s, picks: new Set(now.list.map((p) => p.id)) }));
      else if (effect.kind === 'clearPicks') setPickState((s) => ({ ...s, picks: new Set() }));
      else if (effect.kind === 'move') setIndex(effect.index);
      else setLoupe(effect.on);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [setIndex, setLoupe, setPickState]);

  return { gridRef, columnsRef, position, current: list[position], onSelect, onOpen };
}
