// The panel's list of keywords. With thousands of keywords only the rows near the visible part
// are drawn, and wherever they are the row being edited and the row holding the focus with its
// neighbours; the others stand as empty boxes of their height.
import { useMemo, useRef } from 'react';
import { useNearView } from '../../../ui';
import type { ShootKeyword } from './api';
import { nearMarginPx, rowsPerRun } from './keywordListRuns';
import { KeywordRow, type KeywordRowActions } from './KeywordRow';

export interface KeywordListProps {
  list: readonly ShootKeyword[];
  editing: number | null;
  searching: number | null;
  on: KeywordRowActions;
}

export function KeywordList({ list, editing, searching, on }: KeywordListProps) {
  const ref = useRef<HTMLDivElement>(null);
  const keys = useMemo(() => list.map((k) => k.id), [list]);
  const keep = useMemo(() => {
    const at = editing === null ? -1 : keys.indexOf(editing);
    return at < 0 ? [] : [at];
  }, [keys, editing]);
  const { segments } = useNearView(ref, { count: list.length, runItems: rowsPerRun, margin: nearMarginPx, keys, keep });

  // One flat list of children, so that a row keeps its element when the drawn stretches change.
  return (
    <div className="kw-list" ref={ref}>
      {segments.flatMap((s) =>
        s.kind === 'box'
          ? [<div key={`box-${s.from}`} className="kw-box" style={{ height: `${s.height}px` }} />]
          : list
              .slice(s.from, s.to)
              .map((k) => (
                <KeywordRow
                  key={k.id}
                  keyword={k}
                  editing={editing === k.id}
                  searching={searching === k.id}
                  anySearch={searching !== null}
                  on={on}
                />
              )),
      )}
    </div>
  );
}
