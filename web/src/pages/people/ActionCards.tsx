// The three ways to teach persons: a Lightroom catalog, a folder of finished pictures, a roster.
import { useRef, type ChangeEvent } from 'react';
import { errorText, isDesktop, pickFile, pickFolder, type Job } from '../../api';
import { ProgressBar } from '../../ui';
import { baseName, learnFraction, learnLabel, type LearnSource } from './people';
import { rosterText } from './rosterText';

interface ActionCardsProps {
  catalogs: string[];
  learnProgress: Job | null;
  learnPeople: (source: LearnSource) => void;
  importRoster: (text: string, fileName: string) => Promise<void>;
  toast: (msg: string, kind?: 'ok' | 'error') => void;
}

export function ActionCards({ catalogs, learnProgress, learnPeople, importRoster, toast }: ActionCardsProps) {
  const fileInput = useRef<HTMLInputElement>(null);
  const first = catalogs[0];

  async function chooseCatalog() {
    try {
      const path = await pickFile(['lrcat'], 'Lightroom-Katalog wählen');
      if (path) learnPeople({ catalog: path });
    } catch (err) {
      toast(errorText(err), 'error');
    }
  }

  async function chooseFolder() {
    try {
      const path = await pickFolder('Ordner mit fertigen Bildern');
      if (path) learnPeople({ folder: path });
    } catch (err) {
      toast(errorText(err), 'error');
    }
  }

  async function rosterChosen(e: ChangeEvent<HTMLInputElement>) {
    const input = e.currentTarget;
    const file = input.files?.[0];
    if (!file) return;
    try {
      await importRoster(rosterText(new Uint8Array(await file.arrayBuffer())), file.name);
    } catch (err) {
      toast(errorText(err), 'error');
    }
    input.value = '';
  }

  return (
    <div className="action-cards">
      <div className="action-card main">
        <div className="ac-title">Aus Lightroom übernehmen</div>
        <div className="ac-text">Alle Personen, die du in Lightroom schon benannt hast, auf einmal lernen.</div>
        {learnProgress ? (
          <ProgressBar value={learnFraction(learnProgress)} label={learnLabel(learnProgress)} />
        ) : (
          <>
            {first !== undefined && (
              <button type="button" className="primary" title={first} onClick={() => learnPeople({ catalog: first })}>
                Übernehmen aus „{baseName(first)}“
              </button>
            )}
            {first !== undefined ? (
              <button type="button" className="link" onClick={chooseCatalog}>
                anderen Katalog wählen
              </button>
            ) : (
              <button type="button" className="primary" onClick={chooseCatalog}>
                Katalog wählen …
              </button>
            )}
          </>
        )}
      </div>
      <div className="action-card">
        <div className="ac-title">Aus fertigen Bildern</div>
        <div className="ac-text">
          Einen ganzen Ordner mit fertigen JPGs (oder RAW + XMP) wählen{isDesktop ? ' oder hierher ziehen' : ''}. Namen kommen aus
          Stichwörtern, Gesichtern oder dem Dateinamen, alle auf einmal.
        </div>
        <button type="button" disabled={learnProgress !== null} onClick={chooseFolder}>
          Ordner wählen …
        </button>
      </div>
      <div className="action-card">
        <div className="ac-title">Kader (CSV)</div>
        <div className="ac-text">
          Name und Rückennummer, z. B. <code>Udo Beispiel;7</code>. Wird sofort gespeichert.
        </div>
        <input ref={fileInput} type="file" accept=".csv,.txt" hidden onChange={rosterChosen} />
        <button type="button" onClick={() => fileInput.current?.click()}>
          CSV wählen …
        </button>
      </div>
    </div>
  );
}
