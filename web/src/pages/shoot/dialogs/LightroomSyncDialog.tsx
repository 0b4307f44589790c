// The dialog "Mit Lightroom abgleichen": a catalog and two directions, names and keywords from
// the catalog into the shoot ("pull") or from the shoot into the catalog ("push").
import { useCallback, useEffect, useState } from 'react';
import { errorText, fetchOverview, pickFile, readStored, waitForJob, writeStored, type Shoot } from '../../../api';
import { jobFailure } from '../../../api/jobOutcome';
import { Modal, type PageContext } from '../../../ui';
import { startSync, syncFailed, type SyncDirection } from './api';
import { catalogOptions, storedKeys, syncResultText } from './dialogView';

export interface LightroomSyncDialogProps {
  ctx: PageContext;
  shoot: Shoot;
  onClose: () => void;
  onDone: () => void;
}

// The catalogs the backend knows; with none stored, the first of them is proposed.
function useKnownCatalogs(storedAtOpening: string, propose: (path: string) => void) {
  const [known, setKnown] = useState<string[]>([]);
  useEffect(() => {
    fetchOverview().then(
      (info) => {
        setKnown(info.catalogs);
        if (storedAtOpening === '' && info.catalogs.length > 0) propose(info.catalogs[0]!);
      },
      () => undefined,
    );
  }, [storedAtOpening, propose]);
  return known;
}

export function LightroomSyncDialog({ ctx, shoot, onClose, onDone }: LightroomSyncDialogProps) {
  const [storedAtOpening] = useState(() => readStored(storedKeys.catalog, ''));
  const [chosen, setChosen] = useState(storedAtOpening);
  // A catalog the user picked before the list arrived is kept.
  const propose = useCallback((path: string) => setChosen((c) => (c === '' ? path : c)), []);
  const known = useKnownCatalogs(storedAtOpening, propose);
  const [running, setRunning] = useState<SyncDirection | null>(null);
  const [result, setResult] = useState('');
  const { toast, refreshJobs } = ctx;

  // Runs on after the dialog is closed: the toast or the reload still follow.
  async function sync(direction: SyncDirection) {
    setRunning(direction);
    setResult('');
    writeStored(storedKeys.catalog, chosen);
    try {
      const jobId = await startSync(shoot.id, direction, chosen);
      refreshJobs();
      const job = await waitForJob(jobId);
      const failure = jobFailure(job, syncFailed);
      if (failure !== null) throw new Error(failure);
      setResult(syncResultText(job.message));
      onDone();
    } catch (err) {
      toast(errorText(err), 'error');
    } finally {
      setRunning(null);
    }
  }

  const chooseCatalog = () => {
    pickFile(['lrcat'], 'Lightroom-Katalog wählen').then(
      (path) => path !== null && setChosen(path),
      (err: unknown) => toast(errorText(err), 'error'),
    );
  };
  const disabled = chosen === '' || running !== null;

  return (
    <Modal title="Mit Lightroom abgleichen" onClose={onClose}>
      <label htmlFor="sync-catalog">Lightroom-Katalog</label>
      <div className="row">
        <select id="sync-catalog" value={chosen} onChange={(e) => setChosen(e.target.value)}>
          {catalogOptions(chosen, known).map((o, i) => (
            <option key={i} value={o.value}>
              {o.text}
            </option>
          ))}
        </select>
        <button type="button" onClick={chooseCatalog}>
          Wählen…
        </button>
      </div>
      <div className="lr-sync">
        <div className="card">
          <b>Aus Lightroom übernehmen</b>
          <p className="hint">
            Benannte Gesichter und Stichwörter aus Lightroom kommen auf dieselben Bilder hier. Lightroom darf offen sein.
          </p>
          <button type="button" disabled={disabled} onClick={() => void sync('pull')}>
            {running === 'pull' ? 'liest …' : 'Übernehmen'}
          </button>
        </div>
        <div className="card">
          <b>In Lightroom schreiben</b>
          <p className="hint">
            Namen (als Personen) und deine Stichwörter kommen direkt in den Katalog (nur Bilder, die dort schon sind). Lightroom vorher
            beenden – der Katalog wird zuerst gesichert.
          </p>
          <button type="button" className="primary" disabled={disabled} onClick={() => void sync('push')}>
            {running === 'push' ? 'schreibt …' : 'Schreiben'}
          </button>
        </div>
      </div>
      {result !== '' && <p className="success">{result}</p>}
      <p className="hint">
        Die Gesichtsbereiche selbst bekommt Lightroom über „Namen speichern“ (XMP) und dort „Metadaten aus Datei lesen“.
      </p>
      <div className="modal-foot">
        <button type="button" onClick={onClose}>
          Schliessen
        </button>
      </div>
    </Modal>
  );
}
