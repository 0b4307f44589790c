import { KeywordInput } from './KeywordInput';

export interface KeywordSelectionBarProps {
  count: number;
  names: readonly string[];
  common: readonly string[];
  onApply: (name: string) => void;
  onRemove: (name: string) => void;
  onClear: () => void;
}

// The bar above the grid while pictures are picked.
export function KeywordSelectionBar({ count, names, common, onApply, onRemove, onClear }: KeywordSelectionBarProps) {
  return (
    <div className="kw-bar">
      <b>
        {count} {count === 1 ? 'Bild' : 'Bilder'} ausgewählt
      </b>
      <KeywordInput names={names} placeholder="Stichwort tippen, Enter" onSubmit={onApply} autoFocus />
      {common.map((name) => (
        <span key={name} className="kw-chip">
          {name}
          <button type="button" aria-label={`${name} entfernen`} onClick={() => onRemove(name)}>
            ✕
          </button>
        </span>
      ))}
      <span className="spacer" />
      <button type="button" className="ghost small" onClick={onClear}>
        Auswahl aufheben
      </button>
    </div>
  );
}
