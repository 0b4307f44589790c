// The result of a save: the backend's summary, the next step in Lightroom for the chosen way,
// and the buttons to show the folder or hand it to Lightroom.
import { errorText, isDesktop, revealInFileManager } from '../../../api';
import { openInLightroom } from './api';
import { lastComponent, type SaveMode } from './dialogView';

function NextStep({ mode, target }: { mode: SaveMode; target: string }) {
  if (mode === 'catalog') {
    return (
      <li>
        Den neuen Katalog in <code>{lastComponent(target)}</code> in Lightroom öffnen (Datei → Katalog öffnen).
      </li>
    );
  }
  if (mode === 'inplace') {
    return (
      <li>
        Schon in Lightroom: Bilder markieren → <b>Metadaten → Metadaten aus Datei lesen</b>. Noch nicht: einfach importieren (
        <b>Hinzufügen</b>).
      </li>
    );
  }
  return (
    <li>
      In Lightroom <b>Importieren</b> → Ordner <code>{lastComponent(target)}</code> → <b>Hinzufügen</b>.
    </li>
  );
}

interface SaveResultProps {
  text: string;
  mode: SaveMode;
  target: string;
  shootFolder: string;
  onError: (msg: string) => void;
  onClose: () => void;
}

export function SaveResult({ text, mode, target, shootFolder, onError, onClose }: SaveResultProps) {
  // Showing the folder is a convenience: when it fails there is nothing to tell.
  const reveal = () => revealInFileManager(mode === 'inplace' ? shootFolder : target).catch(() => undefined);
  const handToLightroom = () => openInLightroom(target).catch((err: unknown) => onError(errorText(err)));
  return (
    <>
      <p className="success">{text}</p>
      <ol className="steps">
        <NextStep mode={mode} target={target} />
      </ol>
      <div className="modal-foot">
        <button type="button" onClick={() => void reveal()}>
          Im Finder zeigen
        </button>
        {isDesktop && mode === 'copy' && (
          <button type="button" onClick={() => void handToLightroom()}>
            In Lightroom importieren
          </button>
        )}
        <button type="button" className="primary" onClick={onClose}>
          Schliessen
        </button>
      </div>
    </>
  );
}
