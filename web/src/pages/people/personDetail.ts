// What the person dialog derives: the save rule, the hint line, tile and big-view texts and
// the face frame over the big picture.
import { faceCropUrl, previewUrl, type Person } from '../../api';
import type { PersonImage, PersonSaveResult } from './api';

export interface PersonFields {
  name: string;
  number: string;
  team: string;
}

export function openingFields(person: Person): PersonFields {
  return { name: person.name, number: person.number ?? '', team: person.team ?? '' };
}

export const digitsOnly = (text: string) => text.replace(/[^0-9]/g, '');

export function trimmedFields(fields: PersonFields): PersonFields {
  return { name: fields.name.trim(), number: fields.number.trim(), team: fields.team.trim() };
}

// Saving needs a name and at least one field that differs from the opening values.
export function canSave(fields: PersonFields, opening: PersonFields): boolean {
  const now = trimmedFields(fields);
  if (now.name === '') return false;
  return now.name !== opening.name || now.number !== opening.number || now.team !== opening.team;
}

export function saveToast(result: PersonSaveResult): string {
  return result.merged ? `Mit „${result.name}“ zusammengeführt` : 'Gespeichert';
}

export function imagesHint(images: PersonImage[] | null): string {
  const tail = 'Falsches Bild? Mit ✕ entfernen, Fotivela lernt daraus.';
  if (images === null) return `lädt … · ${tail}`;
  let text = `${images.length} Bilder`;
  if (images.length > 0) {
    const shoots = new Set(images.map((img) => img.shoot)).size;
    text += ` · ${shoots} Shoot${shoots > 1 ? 's' : ''}`;
  }
  return `${text} · ${tail}`;
}

// The name up to its first blank, as used in "Das ist nicht …".
export function firstName(name: string): string {
  const blank = name.indexOf(' ');
  return blank < 0 ? name : name.slice(0, blank);
}

export const notThisPerson = (name: string) => `Das ist nicht ${firstName(name)}`;

export function tileUrl(img: PersonImage): string {
  return img.face_id !== null ? faceCropUrl(img.face_id) : previewUrl(img.image_id);
}

export const tileTitle = (img: PersonImage) => `${img.filename} · ${img.shoot}`;

export function bigViewCaption(img: PersonImage, formatDate: (d: Date) => string): string {
  const base = tileTitle(img);
  return img.capture_time ? `${base} · ${formatDate(new Date(img.capture_time * 1000))}` : base;
}

export const localDate = (d: Date) => d.toLocaleDateString();

// The face frame in percent of the shown picture, or null without a usable box.
export function faceBoxStyle(bbox: PersonImage['bbox']): { left: string; top: string; width: string; height: string } | null {
  if (!Array.isArray(bbox) || !bbox.every((v) => typeof v === 'number' && Number.isFinite(v))) return null;
  const [l, t, r, b] = bbox;
  if (l === undefined || t === undefined || r === undefined || b === undefined) return null;
  const pct = (v: number) => `${v * 100}%`;
  return { left: pct(l), top: pct(t), width: pct(r - l), height: pct(b - t) };
}
