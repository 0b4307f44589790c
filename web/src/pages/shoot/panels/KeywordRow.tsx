// One keyword of the panel's list: name and description, count, search or review, delete.
import { useRef } from 'react';
import { assignedText, canSearch, hasPrompt, searchTooltip, type ShootKeyword } from './keywords';

interface PromptFieldProps {
  initial: string;
  onSave: (text: string) => Promise<void>;
  onCancel: () => void;
}

// Saves on Enter and when it loses the focus, once per edit: a blur that follows the Enter,
// Escape or the field's own removal sends nothing more. A failed save leaves it open for
// another try.
function PromptField({ initial, onSave, onCancel }: PromptFieldProps) {
  const settled = useRef(false);
  const save = (text: string) => {
    if (settled.current) return;
    settled.current = true;
    onSave(text).catch(() => {
      settled.current = false;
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
        else if (e.key === 'Escape' && !settled.current) {
          settled.current = true;
          onCancel();
        }
      }}
    />
  );
}

export interface KeywordRowProps {
  keyword: ShootKeyword;
  editing: boolean;
  searching: boolean;
  anySearch: boolean;
  onEdit: () => void;
  onSavePrompt: (text: string) => Promise<void>;
  onCancelEdit: () => void;
  onSearch: () => void;
  onReview: () => void;
  onDelete: () => void;
}

export function KeywordRow({ keyword: k, editing, searching, anySearch, ...on }: KeywordRowProps) {
  return (
    <div className="kw-row">
      <div className="kw-main">
        <b>{k.name}</b>
        {editing ? (
          <PromptField initial={k.prompt ?? ''} onSave={on.onSavePrompt} onCancel={on.onCancelEdit} />
        ) : (
          <button type="button" className="link kw-prompt" onClick={on.onEdit}>
            {hasPrompt(k) ? k.prompt : 'Beschreibung hinzufügen'}
          </button>
        )}
      </div>
      <span className="kw-count">{assignedText(k.assigned)}</span>
      {k.suggested > 0 ? (
        <button type="button" onClick={on.onReview}>
          {k.suggested} Vorschläge prüfen
        </button>
      ) : (
        <button type="button" disabled={anySearch || !canSearch(k)} title={searchTooltip(k)} onClick={on.onSearch}>
          {searching ? 'sucht …' : 'Bilder vorschlagen'}
        </button>
      )}
      <button type="button" className="ghost small" title="Stichwort löschen" onClick={on.onDelete}>
        ✕
      </button>
    </div>
  );
}
