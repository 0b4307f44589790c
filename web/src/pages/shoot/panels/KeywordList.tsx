// The panel's list of keywords. With thousands of keywords only the rows near the visible part
// are drawn (and the row being edited); the others stand as empty boxes of their height.
import { useMemo, useRef } from 'react';
import type { ShootKeyword } from './api';
import { KeywordRow, type KeywordRowActions } from './KeywordRow';
import { useNearRows } from './useNearRows';

export interface KeywordListProps {
  list: readonly ShootKeyword[];
  editing: number | null;
  searching: number | null;
  on: KeywordRowActions;
}

export function KeywordList({ list, editing, searching, on }: KeywordListProps) {
  const ref = useRef<HTMLDivElement>(null);
  const keys = useMemo(() => list.map((k) => k.id), [list]);
  const segments = useNearRows(ref, keys, editing === null ? -1 : keys.indexOf(editing));
  const row = (k: ShootKeyword) => (
    <KeywordRow key={k.id} keyword={k} editing={editing === k.id} searching={searching === k.id} anySearch={searching !== null} on={on} />
  );
  // One flat list of children, so that a row keeps its element when the drawn stretches change.
  const children =
    segments === null
      ? list.map(row)
      : segments.flatMap((s) =>
          s.kind === 'box'
            ? [<div key={`box-${s.from}`} className="kw-box" style={{ height: `${s.height}px` }} />]
            : list.slice(s.from, s.to).map(row),
        );
  return (
    <div className="kw-list" ref={ref}>
      {children}
    </div>
  );
}
