// The form of the save dialog: the way of saving, the template catalog, the target folder and
// the people-only flag. The template and the root are remembered at every edit.
import { errorText, pickFile, pickFolder, writeStored, type Shoot } from '../../../api';
import { saveDisabled, storedKeys, type SaveMode } from './dialogView';

export interface SaveFormState {
  mode: SaveMode;
  template: string;
  root: string;
  folderName: string;
  peopleOnly: boolean;
}

const modeLabels: [SaveMode, string][] = [
  ['inplace', 'Direkt zu den Bildern (RAW: XMP-Datei daneben, Original bleibt unverändert)'],
  ['copy', 'Kopie in einen neuen Ordner (JPGs mit Namen in der Datei)'],
  ['catalog', 'Neuer Lightroom-Katalog (Bilder + Namen, direkt in Lightroom öffnen)'],
];

interface SaveFormProps {
  shoot: Shoot;
  total: number;
  named: number;
  form: SaveFormState;
  onChange: (change: Partial<SaveFormState>) => void;
  onError: (msg: string) => void;
  onCancel: () => void;
  onSave: () => void;
}

export function SaveForm({ shoot, total, named, form, onChange, onError, onCancel, onSave }: SaveFormProps) {
  const setTemplate = (template: string) => {
    writeStored(storedKeys.template, template);
    onChange({ template });
  };
  const setRoot = (root: string) => {
    writeStored(storedKeys.root, root);
    onChange({ root });
  };
  // A cancelled chooser changes nothing.
  const choose = (pick: () => Promise<string | null>, set: (path: string) => void) => () => {
    pick().then(
      (path) => path !== null && set(path),
      (err: unknown) => onError(errorText(err)),
    );
  };

  return (
    <>
      <p>
        {named} von {total} Bildern haben Namen. Gespeichert werden Namen, Gesichtsbereiche und deine eigenen Stichwörter – Lightroom zeigt
        die Personen danach in „Personen“ und alles in den Stichwörtern.
      </p>
      {modeLabels.map(([mode, text]) => (
        <label className="check" key={mode}>
          <input type="radio" name="save-mode" checked={form.mode === mode} onChange={() => onChange({ mode })} />
          {text}
        </label>
      ))}
      {form.mode === 'catalog' && (
        <>
          <label htmlFor="save-template">
            Leerer Vorlagen-Katalog aus deiner Lightroom-Version (einmalig: Lightroom → Datei → Neuer Katalog, dann Lightroom schliessen)
          </label>
          <div className="row">
            <input id="save-template" placeholder="…/Leer.lrcat" value={form.template} onChange={(e) => setTemplate(e.target.value)} />
            <button type="button" onClick={choose(() => pickFile(['lrcat'], 'Leeren Lightroom-Katalog wählen'), setTemplate)}>
              Wählen…
            </button>
          </div>
        </>
      )}
      {form.mode !== 'inplace' && (
        <>
          <label htmlFor="save-root">Ordner (wird gemerkt)</label>
          <div className="row">
            <input id="save-root" value={form.root} onChange={(e) => setRoot(e.target.value)} />
            <button type="button" onClick={choose(() => pickFolder('Zielordner wählen'), setRoot)}>
              Wählen…
            </button>
          </div>
          <label htmlFor="save-folder">Neuer Ordner</label>
          <input id="save-folder" value={form.folderName} onChange={(e) => onChange({ folderName: e.target.value })} />
        </>
      )}
      {form.mode === 'inplace' && (
        <p className="hint">JPGs werden nie verändert: sie landen mit Namen in „{shoot.name} – mit Namen“ neben dem Shoot-Ordner.</p>
      )}
      <label className="check">
        <input type="checkbox" checked={form.peopleOnly} onChange={(e) => onChange({ peopleOnly: e.target.checked })} /> nur Bilder mit
        erkannten Personen
      </label>
      <div className="modal-foot">
        <button type="button" className="ghost" onClick={onCancel}>
          Abbrechen
        </button>
        <button type="button" className="primary" disabled={saveDisabled(form.mode, form.template)} onClick={onSave}>
          Speichern
        </button>
      </div>
    </>
  );
}
