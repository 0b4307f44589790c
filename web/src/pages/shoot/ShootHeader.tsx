import { isDesktop, type Shoot } from '../../api';
import type { Counts } from './shootView';

export type Panel = 'who' | 'kw' | null;

interface ShootHeaderProps {
  shoot: Shoot;
  counts: Counts;
  panel: Panel;
  active: boolean;
  onPanel: (panel: Panel) => void;
  onSync: () => void;
  onSave: () => void;
}

// Inside the shell the header row is a window drag region (its buttons are not).
const dragRegion = isDesktop ? { 'data-fotivela-drag-region': '' } : {};

export function ShootHeader({ shoot, counts, panel, active, onPanel, onSync, onSave }: ShootHeaderProps) {
  const toggle = (which: 'who' | 'kw') => onPanel(panel === which ? null : which);
  return (
    <div className="lib-top" {...dragRegion}>
      <div className="lib-title">
        <h1>{shoot.name}</h1>
        <span className="muted">
          {counts.all} Bilder · {counts.named} mit Namen
        </span>
      </div>
      <div className="lib-actions">
        <button type="button" className={panel === 'who' ? 'on' : undefined} disabled={active} onClick={() => toggle('who')}>
          Wer ist das?
        </button>
        <button
          type="button"
          title="Eigene Stichwörter: Objekte, Szenen, Fans …"
          className={panel === 'kw' ? 'on' : undefined}
          disabled={active}
          onClick={() => toggle('kw')}
        >
          Stichwörter
        </button>
        <button type="button" title="Namen aus Lightroom übernehmen oder in den Katalog schreiben" disabled={active} onClick={onSync}>
          Mit Lightroom abgleichen …
        </button>
        <button type="button" className="primary" disabled={active || counts.all === 0} onClick={onSave}>
          Namen speichern …
        </button>
      </div>
    </div>
  );
}
