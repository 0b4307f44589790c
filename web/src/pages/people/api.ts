// The calls that only the people page and its person dialog make, each with the reader of its
// answer: the pictures of a person, saving and deleting a person, learning persons, rosters.
import {
  apiClient,
  apiPath,
  done,
  idRecords,
  isFiniteNumber as isId,
  isRecord,
  readAnswer,
  startJob,
  textOr,
  type JobId,
  type PersonImage,
} from '../../api';
import { learnBody, learnFailed, type LearnSource } from './people';

// A text as it is, a number as its digits, anything else as empty.
const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

// Entries without a picture id are left out and loose fields are given their documented form.
export function readPersonImages(value: unknown): PersonImage[] | null {
  return (
    idRecords(isRecord(value) ? value.images : null, 'image_id')?.map((i) => ({
      image_id: i.image_id,
      face_id: isId(i.face_id) ? i.face_id : null,
      filename: text(i.filename),
      shoot: text(i.shoot),
      via: text(i.via),
      ...(Array.isArray(i.bbox) && i.bbox.every(isId) ? { bbox: i.bbox.filter(isId) } : {}),
      capture_time: isId(i.capture_time) ? i.capture_time : null,
    })) ?? null
  );
}

export const fetchPersonImages = (personId: number): Promise<PersonImage[]> =>
  readAnswer(apiClient.get(apiPath`/api/persons/${personId}/images`), readPersonImages);

// The person the dialog goes on with after a save: the edited one, or after a merge the one it
// was merged into. An answer without an id leaves the dialog with the person it has.
export interface PersonSaveResult {
  id: number | null;
  name: string;
  merged: boolean;
}

export function readSaveResult(value: unknown): PersonSaveResult {
  if (!isRecord(value)) return { id: null, name: '', merged: false };
  return { id: isId(value.id) ? value.id : null, name: textOr(value.name, ''), merged: value.merged === true };
}

export async function updatePerson(personId: number, fields: { name: string; number: string; team: string }): Promise<PersonSaveResult> {
  return readSaveResult(await apiClient.patch(apiPath`/api/persons/${personId}`, fields));
}

export const deletePerson = (personId: number) => done(apiClient.del(apiPath`/api/persons/${personId}`));

export const startLearning = (source: LearnSource, teamField: string): Promise<JobId> =>
  startJob(apiClient.post('/api/people/learn', learnBody(source, teamField)), learnFailed);

// The number of persons the roster import stored.
export const readRosterCount = (value: unknown): number => (isRecord(value) && Array.isArray(value.entries) ? value.entries.length : 0);

export async function sendRoster(team: string, source: { csv: string } | { path: string }): Promise<number> {
  return readRosterCount(await apiClient.post('/api/roster', { team, ...source, save: true }));
}
