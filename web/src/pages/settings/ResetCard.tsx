// "Neu anfangen": deletes everything except the persons, after a confirmation.
import { useState } from 'react';
import { errorText } from '../../api';
import { Modal, type ToastKind } from '../../ui';
import { resetToast } from './diagnostics';
import { SettingRow } from './SettingRow';
import { resetAll } from './api';
import type { ResetState } from './types';

interface Props {
  toast: (msg: string, kind?: ToastKind) => void;
  refreshJobs: () => void;
}

export function ResetCard({ toast, refreshJobs }: Props) {
  const [state, setState] = useState<ResetState>('no');
  const busy = state === 'busy';

  const confirm = () => {
    setState('busy');
    resetAll()
      .then(
        (result) => {
          toast(resetToast(result));
          refreshJobs();
        },
        (err: unknown) => toast(errorText(err), 'error'),
      )
      .finally(() => setState('no'));
  };

  return (
    <>
      <div className="card">
        <SettingRow
          label="Neu anfangen (Personen behalten)"
          hint="löscht alle Shoots, Bilder, Bearbeitungen und gelernten Stile – deine Personen bleiben"
        >
          <button type="button" className="danger" onClick={() => setState('ask')}>
            Zurücksetzen …
          </button>
        </SettingRow>
      </div>
      {state !== 'no' && (
        <Modal title="Alles ausser Personen löschen?" onClose={() => setState((s) => (s === 'ask' ? 'no' : s))}>
          <p>
            <b>Gelöscht wird:</b> alle Shoots mit Auswahl, Bearbeitungen und Vorschauen, alle gelernten Stile, unbenannte Gesichter („Wer
            ist das?“) und alle Zwischenspeicher.
          </p>
          <p>
            <b>Bleibt:</b> deine Personen mit Name, Nummer und Team und die Gesichter, die du ihnen zugeordnet hast (damit die Erkennung
            weiter funktioniert). Die mitgelieferten Fussball-Stile bleiben ebenfalls.
          </p>
          <p className="hint">Deine Originalbilder und exportierten XMPs werden nie angerührt.</p>
          <div className="modal-actions">
            <button type="button" className="ghost" disabled={busy} onClick={() => setState('no')}>
              Abbrechen
            </button>
            <button type="button" className="danger" disabled={busy} onClick={confirm}>
              {busy ? 'Lösche …' : 'Ja, alles ausser Personen löschen'}
            </button>
          </div>
        </Modal>
      )}
    </>
  );
}
