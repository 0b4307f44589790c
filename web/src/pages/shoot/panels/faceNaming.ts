// What the two face-naming panels derive from the backend's records: the group after the
// current one, the texts of the conflict lines and person chips, and
// the reading of the picture's faces.
import { isFiniteNumber as isId, isRecord, textOr, type Cluster, type ImageFaces, type ShirtConflict, type ShootImage } from '../../../api';

export const maxCardCrops = 10;

// The key of the group after the given one, or null when it is the last (or not listed).
export function keyAfter(groups: readonly Cluster[], key: string): string | null {
  const index = groups.findIndex((g) => g.key === key);
  return index < 0 ? null : (groups[index + 1]?.key ?? null);
}

export const namedGroupToast = (count: number, name: string) => `${count} Gesichter: ${name}`;

export const rerunToast = 'Personen neu erkannt – benannte Personen werden jetzt auch in den übrigen Bildern gefunden';

// A re-run whose job failed without an error text; the shoot page's failure line speaks of the
// same recognition.
export const rerunFailed = 'Erkennung fehlgeschlagen';

// What matched on the shirt: "Name" for the printed name, "Nummer" for anything else.
export const shirtMatches = (shirt: readonly string[]) => shirt.map((m) => (m === 'name' ? 'Name' : 'Nummer')).join(' + ');

export const choiceToast = (name: string | null) => `${name ?? 'Person'} festgelegt`;

export const manualVia = '#manuell';

export const otherLabel = (other: { name: string; via: string }) => (other.via === manualVia ? other.name : `${other.name} (Trikot)`);

export const otherTooltip = (via: string) => (via === manualVia ? 'manuell hinzugefügt' : 'über Trikot erkannt');

const stringOrNull = (v: unknown) => textOr(v, null);
const recordsOf = (v: unknown) => (Array.isArray(v) ? v.filter(isRecord) : []);

// The picture's conflicts that can be shown: an odd entry is left out, a missing list of
// shirt matches counts as empty, and a side without a person id keeps null as its id.
export function conflictsOf(image: Pick<ShootImage, 'people_check'>): ShirtConflict[] {
  return recordsOf(image.people_check)
    .filter((c) => isId(c.face_id))
    .map((c) => ({
      face_id: c.face_id as number,
      face_person: stringOrNull(c.face_person),
      face_person_id: isId(c.face_person_id) ? c.face_person_id : null,
      shirt_person: stringOrNull(c.shirt_person),
      shirt_person_id: isId(c.shirt_person_id) ? c.shirt_person_id : null,
      shirt: Array.isArray(c.shirt) ? c.shirt.filter((m): m is string => typeof m === 'string') : [],
      chosen: c.chosen === 'face' || c.chosen === 'shirt' ? c.chosen : null,
    }));
}

// The answer of the picture's faces, or null when it cannot be read as one.
export function readImageFaces(value: unknown): ImageFaces | null {
  if (!isRecord(value)) return null;
  return {
    faces: recordsOf(value.faces)
      .filter((f) => isId(f.id))
      .map((f) => ({ id: f.id as number, name: stringOrNull(f.name), person_id: isId(f.person_id) ? f.person_id : null })),
    others: recordsOf(value.others)
      .filter((o) => isId(o.person_id))
      .map((o) => ({ person_id: o.person_id as number, name: stringOrNull(o.name) ?? '', via: stringOrNull(o.via) ?? '' })),
  };
}
