// One known person over the people page: change name, number and team, and take the person
// off pictures where it was found wrongly.
import { useCallback, useEffect, useState } from 'react';
import { errorText, personFaceUrl, removePersonFromImage, type Person } from '../../api';
import { fetchPersonImages, updatePerson, type PersonImage } from './api';
import { hideImage, showImage } from './imageVisibility';
import { PersonBigView } from './PersonBigView';
import {
  canSave,
  digitsOnly,
  imagesHint,
  notThisPerson,
  openingFields,
  saveToast,
  tileTitle,
  tileUrl,
  trimmedFields,
} from './personDetail';

interface PersonDetailDialogProps {
  person: Person;
  teams: string[];
  toast: (msg: string, kind?: 'ok' | 'error') => void;
  onChanged: () => void;
  onClose: () => void;
}

export function PersonDetailDialog({ person, teams, toast, onChanged, onClose }: PersonDetailDialogProps) {
  const [opening] = useState(() => openingFields(person));
  const [fields, setFields] = useState(opening);
  const [images, setImages] = useState<PersonImage[] | null>(null);
  const [big, setBig] = useState<PersonImage | null>(null);
  const [personId, setPersonId] = useState(person.id);

  const loadPersonImages = useCallback((id: number) => {
    fetchPersonImages(id).then(setImages, () => undefined);
  }, []);

  useEffect(() => loadPersonImages(person.id), [person.id, loadPersonImages]);

  async function savePerson() {
    try {
      const result = await updatePerson(personId, trimmedFields(fields));
      const nextId = result.id ?? personId;
      toast(saveToast(result));
      setPersonId(nextId);
      loadPersonImages(nextId);
      onChanged();
    } catch (err) {
      toast(errorText(err), 'error');
    }
  }

  async function removePersonImage(img: PersonImage) {
    try {
      await removePersonFromImage(img.image_id, personId);
    } catch {
      return; // the tile stays, and so does the big view
    }
    setImages((list) => (list ? list.filter((i) => i.image_id !== img.image_id) : list));
    setBig(null);
    onChanged();
  }

  const set = (key: keyof typeof fields) => (value: string) => setFields((f) => ({ ...f, [key]: value }));
  const notThis = notThisPerson(fields.name);

  return (
    <div className="modal-bg" onClick={onClose}>
      <div className="modal person-detail" onClick={(e) => e.stopPropagation()}>
        <div className="pd-head">
          <div className="avatar big">
            <img src={personFaceUrl(personId)} alt="" onError={hideImage} onLoad={showImage} />
            {fields.number !== '' && <span className="num-badge">{fields.number}</span>}
          </div>
          <div className="pd-fields">
            <input className="pd-name" placeholder="Name" value={fields.name} onChange={(e) => set('name')(e.target.value)} />
            <div className="row">
              <input
                className="narrow"
                placeholder="Nr."
                inputMode="numeric"
                value={fields.number}
                onChange={(e) => set('number')(digitsOnly(e.target.value))}
              />
              <input
                list="pd-teams"
                placeholder="Team (z. B. Herren 1)"
                value={fields.team}
                onChange={(e) => set('team')(e.target.value)}
              />
              <datalist id="pd-teams">
                {teams.map((t) => (
                  <option key={t} value={t} />
                ))}
              </datalist>
              <button type="button" className="primary" disabled={!canSave(fields, opening)} onClick={savePerson}>
                Speichern
              </button>
            </div>
            <div className="hint">{imagesHint(images)}</div>
          </div>
          <button type="button" className="ghost" onClick={onClose}>
            ✕
          </button>
        </div>
        {images !== null && images.length === 0 && <div className="empty">Noch keine Bilder mit dieser Person.</div>}
        <div className="pd-grid">
          {(images ?? []).map((img, i) => (
            <div key={`${img.image_id}-${i}`} className="pd-thumb" title={tileTitle(img)} onClick={() => setBig(img)}>
              <img loading="lazy" src={tileUrl(img)} alt="" />
              {img.via === 'number' && <span className="pd-via">#</span>}
              <button
                type="button"
                className="pd-del"
                title={notThis}
                onClick={(e) => {
                  e.stopPropagation();
                  void removePersonImage(img);
                }}
              >
                ✕
              </button>
            </div>
          ))}
        </div>
        {big && <PersonBigView image={big} notThis={notThis} onRemove={() => removePersonImage(big)} onClose={() => setBig(null)} />}
      </div>
    </div>
  );
}
