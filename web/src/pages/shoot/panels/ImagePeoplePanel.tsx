// The people of the picture shown in the loupe: its face-versus-shirt conflicts to decide, a
// chip per face to name, the persons found by the shirt or added by hand, and "+ Person".
// Failed calls show nothing and leave the chips and the edit row as they were.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  assignFace,
  faceCropUrl,
  fetchPersons,
  personRef,
  removePersonFromImage,
  type Person,
  type ShirtConflict,
  type ShootImage,
} from '../../../api';
import { NameSuggestions, type PageContext } from '../../../ui';
import { addPersonToImage, choosePerson, fetchImageFaces, type ImageFaces } from './api';
import { choiceToast, otherLabel, otherTooltip, shirtMatches } from './faceNaming';

export interface ImagePeoplePanelProps {
  ctx: PageContext;
  image: ShootImage;
  onChanged: () => void;
}

type EditTarget = number | 'add' | null;

const ignore = () => undefined;
const noFaces: ImageFaces = { faces: [], others: [] };

// The faces of the shown picture, kept with the id they belong to: chips of a picture the
// loupe has already left are never shown, and a late answer for it is dropped.
function useImageFaces(imageId: number) {
  const [loaded, setLoaded] = useState<{ imageId: number; faces: ImageFaces } | null>(null);
  const shownId = useRef(imageId);
  useEffect(() => {
    shownId.current = imageId;
  }, [imageId]);

  // Never fails: after a failed load the chips stay as they were.
  const loadFaces = useCallback(
    () =>
      fetchImageFaces(imageId).then((faces) => {
        if (shownId.current === imageId) setLoaded({ imageId, faces });
      }, ignore),
    [imageId],
  );

  useEffect(() => {
    void loadFaces();
  }, [loadFaces]);

  return { faces: loaded?.imageId === imageId ? loaded.faces : noFaces, loadFaces };
}

export function ImagePeoplePanel({ ctx, image, onChanged }: ImagePeoplePanelProps) {
  const { toast } = ctx;
  const imageId = image.id;
  const { faces, loadFaces } = useImageFaces(imageId);
  const [persons, setPersons] = useState<Person[]>([]);
  const [target, setTarget] = useState<EditTarget>(null);
  const [text, setText] = useState('');
  // Every other picture, also one shown before, starts without an edit row and its text.
  const [editedImage, setEditedImage] = useState(imageId);
  if (editedImage !== imageId) {
    setEditedImage(imageId);
    setTarget(null);
    setText('');
  }
  const field = useRef<HTMLInputElement>(null);

  // Known once per showing of the panel; a person created meanwhile is known next time.
  useEffect(() => {
    fetchPersons().then(setPersons, ignore);
  }, []);

  useEffect(() => {
    if (target !== null) field.current?.focus();
  }, [target]);

  const editedPerson = typeof target === 'number' ? (faces.faces.find((f) => f.id === target)?.person_id ?? null) : null;

  async function afterChange() {
    await loadFaces();
    onChanged();
  }

  async function submit() {
    const name = text.trim();
    if (name === '' || target === null) return;
    const ref = personRef(name, persons);
    await (target === 'add' ? addPersonToImage(imageId, ref) : assignFace(target, ref));
    setTarget(null);
    setText('');
    await afterChange();
  }

  async function removePerson(personId: number) {
    await removePersonFromImage(imageId, personId);
    await afterChange();
  }

  async function choose(conflict: ShirtConflict, side: 'face' | 'shirt') {
    const personId = side === 'face' ? conflict.face_person_id : conflict.shirt_person_id;
    if (personId === null) return;
    await choosePerson(imageId, conflict.face_id, personId);
    toast(choiceToast(side === 'face' ? conflict.face_person : conflict.shirt_person));
    await afterChange();
  }

  const edit = (next: EditTarget, startText: string) => {
    setTarget(next);
    setText(startText);
  };

  return (
    <div className="people-panel">
      {(image.people_check ?? []).map((c) => (
        <div key={c.face_id} className="conflict">
          <span>
            Gesicht sagt <b>{c.face_person}</b>, Trikot ({shirtMatches(c.shirt)}) sagt <b>{c.shirt_person}</b>.
          </span>
          {c.face_person_id !== null && (
            <button type="button" className={c.chosen === 'face' ? 'on' : undefined} onClick={() => choose(c, 'face').catch(ignore)}>
              {c.face_person}
            </button>
          )}
          {c.shirt_person_id !== null && (
            <button type="button" className={c.chosen === 'shirt' ? 'on' : undefined} onClick={() => choose(c, 'shirt').catch(ignore)}>
              {c.shirt_person}
            </button>
          )}
        </div>
      ))}
      <NameSuggestions id="pp-persons" persons={persons} />
      <div className="pp-row">
        {faces.faces.map((face) => (
          <span
            key={face.id}
            className={face.id === target ? 'pp-face sel' : 'pp-face'}
            title="Klicken zum Benennen"
            onClick={() => edit(face.id, face.name ?? '')}
          >
            <img src={faceCropUrl(face.id)} alt="" />
            {face.name === null ? <span className="unknown">Wer?</span> : <span>{face.name}</span>}
          </span>
        ))}
        {faces.others.map((other) => (
          <span key={other.person_id} className="pp-chip" title={otherTooltip(other.via)}>
            {otherLabel(other)}
            <button type="button" onClick={() => removePerson(other.person_id).catch(ignore)}>
              ✕
            </button>
          </span>
        ))}
        <button type="button" className="ghost small" onClick={() => edit('add', '')}>
          + Person
        </button>
      </div>
      {target !== null && (
        <div className="pp-edit">
          <input
            ref={field}
            list="pp-persons"
            placeholder={target === 'add' ? 'Wer ist noch im Bild?' : 'Name, Enter'}
            value={text}
            onChange={(e) => setText(e.currentTarget.value)}
            onKeyDown={(e) => {
              e.stopPropagation();
              if (e.key === 'Enter') submit().catch(ignore);
              else if (e.key === 'Escape') setTarget(null);
            }}
          />
          <button type="button" className="primary small" onClick={() => submit().catch(ignore)}>
            OK
          </button>
          {editedPerson !== null && (
            <button type="button" className="ghost small" onClick={() => removePerson(editedPerson).catch(ignore)}>
              Entfernen
            </button>
          )}
          <button type="button" className="ghost small" onClick={() => setTarget(null)}>
            Abbrechen
          </button>
        </div>
      )}
    </div>
  );
}
