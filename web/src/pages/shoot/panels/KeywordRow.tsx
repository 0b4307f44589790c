// One keyword of the panel's list: name and description, count, search or review, delete.
import { memo, useRef } from 'react';
import type { ShootKeyword } from './api';
import { assignedText, canSearch, hasPrompt, searchTooltip } from './keywords';

interface PromptFieldProps {
  initial: string;
  onSave: (text: string) => Promise<void>;
  onCancel: () => void;
}

// Saves on Enter and when it loses the focus. A blur that follows the Enter (or the field's own
// removal) does not send the same text again, and nothing is sent after Escape. A failed save
// leaves the field open for another try.
function PromptField({ initial, onSave, onCancel }: PromptFieldProps) {
  const sending = useRef<string | null>(null);
  const cancelled = useRef(false);
  const save = (text: string) => {
    if (cancelled.current || sending.current === text) return;
    sending.current = text;
    onSave(text).catch(() => {
      if (sending.current === text) sending.current = null;
    });
  };
  return (
    <input
      autoFocus
      defaultValue={initial}
      placeholder="Beschreibung (Englisch)"
      onBlur={(e) => save(e.currentTarget.value)}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === 'Enter') save(e.currentTarget.value);
        else if (e.key === 'Escape') {
          cancelled.current = true;
          onCancel();
        }
      }}
    />
  );
}

// What a row asks of the panel. The panel makes these once, so a row is drawn again only when
// its own keyword or state changes.
export interface KeywordRowActions {
  edit: (k: ShootKeyword) => void;
  savePrompt: (k: ShootKeyword, text: string) => Promise<void>;
  cancelEdit: () => void;
  search: (k: ShootKeyword) => void;
  review: (k: ShootKeyword) => void;
  remove: (k: ShootKeyword) => void;
}

export interface KeywordRowProps {
  keyword: ShootKeyword;
  editing: boolean;
  searching: boolean;
  anySearch: boolean;
  on: KeywordRowActions;
}

export const KeywordRow = memo(function KeywordRow({ keyword: k, editing, searching, anySearch, on }: KeywordRowProps) {
  return (
    <div className="kw-row">
      <div className="kw-main">
        <b>{k.name}</b>
        {editing ? (
          <PromptField initial={k.prompt ?? ''} onSave={(text) => on.savePrompt(k, text)} onCancel={on.cancelEdit} />
        ) : (
          <button type="button" className="link kw-prompt" onClick={() => on.edit(k)}>
            {hasPrompt(k) ? k.prompt : 'Beschreibung hinzufügen'}
          </button>
        )}
      </div>
      <span className="kw-count">{assignedText(k.assigned)}</span>
      {k.suggested > 0 ? (
        <button type="button" onClick={() => on.review(k)}>
          {k.suggested} Vorschläge prüfen
        </button>
      ) : (
        <button type="button" disabled={anySearch || !canSearch(k)} title={searchTooltip(k)} onClick={() => on.search(k)}>
          {searching ? 'sucht …' : 'Bilder vorschlagen'}
        </button>
      )}
      <button type="button" className="ghost small" title="Stichwort löschen" onClick={() => on.remove(k)}>
        ✕
      </button>
    </div>
  );
});
