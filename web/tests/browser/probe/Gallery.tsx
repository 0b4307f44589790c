import { useState } from 'react';
import { Modal, MoreOptions, ProgressBar, SegmentedControl, ToastStack } from '../../../src/ui';

const toasts = [
  { id: 1, msg: 'Gespeichert', kind: 'ok' as const },
  { id: 2, msg: 'Backend nicht erreichbar', kind: 'error' as const },
];

export function Gallery() {
  const [punch, setPunch] = useState<number>(0.6);
  return (
    <div className="page">
      <h1>Bedienelemente</h1>
      <h2>SegmentedControl</h2>
      <SegmentedControl
        value={punch}
        options={[
          [0, 'Aus'],
          [0.6, 'Mittel'],
          [1, 'Stark'],
          [1.5, 'Sehr stark'],
        ]}
        onChange={setPunch}
      />
      <h2>ProgressBar</h2>
      <ProgressBar value={0} label="Starte" />
      <ProgressBar value={0.504} label="Lerne Gesichter: 126 von 250" />
      <h2>MoreOptions</h2>
      <MoreOptions label="Erweitert">
        <p className="hint">Nur für Fachleute.</p>
      </MoreOptions>
      <h2>Knöpfe</h2>
      <div className="row">
        <button type="button">Normal</button>
        <button type="button" className="primary">
          Primär
        </button>
        <button type="button" className="ghost">
          Ghost
        </button>
        <button type="button" className="link">
          Link
        </button>
        <button type="button" className="danger">
          Entfernen
        </button>
        <button type="button" disabled>
          Gesperrt
        </button>
      </div>
      <ToastStack toasts={toasts} />
      <Modal title="„Cupfinal“ entfernen?" onClose={() => undefined}>
        <p>Der Shoot verschwindet aus Fotivela, samt Auswahl und Bearbeitung.</p>
        <div className="modal-actions">
          <button type="button" className="ghost">
            Abbrechen
          </button>
          <button type="button" className="danger">
            Entfernen
          </button>
        </div>
      </Modal>
    </div>
  );
}
