// The panel's list of keywords. With thousands of keywords only the rows near the visible part
// are drawn, and wherever they are the row being edited and the row holding the focus with its
// neighbours; the others stand as empty boxes of their height.
import { useMemo, useRef, useState } from 'react';
import type { ShootKeyword } from './api';
import { KeywordRow, type KeywordRowActions } from './KeywordRow';
import type { Segment } from './rowRuns';
import { useNearRows } from './useNearRows';

export interface KeywordListProps {
  list: readonly ShootKeyword[];
  editing: number | null;
  searching: number | null;
  on: KeywordRowActions;
}

const drawnKeywords = (list: readonly ShootKeyword[], segments: readonly Segment[] | null) =>
  segments === null ? list : segments.flatMap((s) => (s.kind === 'rows' ? list.slice(s.from, s.to) : []));

export function KeywordList({ list, editing, searching, on }: KeywordListProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [focused, setFocused] = useState<number | null>(null);
  const keys = useMemo(() => list.map((k) => k.id), [list]);
  // The focused row's neighbours stay too, so that Tab and Shift+Tab go on to the next row and
  // back, however far the list was scrolled meanwhile.
  const keep = useMemo(() => {
    const at = (id: number | null) => (id === null ? -1 : keys.indexOf(id));
    const f = at(focused);
    return [at(editing), ...(f < 0 ? [] : [f - 1, f, f + 1])].filter((i) => i >= 0);
  }, [keys, editing, focused]);
  const segments = useNearRows(ref, keys, keep);
  const drawn = drawnKeywords(list, segments);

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
    <div
      className="kw-list"
      ref={ref}
      onFocus={(e) => {
        const rows = [...e.currentTarget.children].filter((c) => c.classList.contains('kw-row'));
        const row = e.target.closest('.kw-row');
        setFocused(row === null ? null : (drawn[rows.indexOf(row)]?.id ?? null));
      }}
      onBlur={(e) => {
        if (!e.currentTarget.contains(e.relatedTarget)) setFocused(null);
      }}
    >
      {children}
    </div>
  );
}
