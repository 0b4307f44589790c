// The calls that only the people page and its person dialog make, each with the reader of its
// answer: the pictures of a person, saving and deleting a person, learning persons, rosters.
import {
  apiClient,
  apiPath,
  done,
  filled,
  flag,
  isFiniteNumber,
  isRecord,
  number,
  numberOrNull,
  numbers,
  optional,
  readAnswer,
  readList,
  recordShape,
  startJob,
  text,
  textOrDigits,
  type JobId,
  type RecordOf,
} from '../../api';
import { learnBody, learnFailed, type LearnSource } from './people';

// A box whose every value is a number; anything else leaves the box out.
const isBox = (v: unknown) => Array.isArray(v) && v.every(isFiniteNumber);

// One picture of a person, as the person dialog lists it. Entries without a picture id are left
// out; texts that come as numbers read as their digits, anything else as empty.
const personImageShape = recordShape(
  {
    image_id: number(),
    face_id: numberOrNull,
    filename: textOrDigits(),
    shoot: textOrDigits(),
    via: textOrDigits(),
    bbox: optional(numbers, isBox),
    capture_time: filled(numberOrNull),
  },
  ['image_id'],
);

export type PersonImage = RecordOf<typeof personImageShape>;

export const readPersonImages = (value: unknown): PersonImage[] | null => readList(personImageShape, isRecord(value) ? value.images : null);

export const fetchPersonImages = (personId: number): Promise<PersonImage[]> =>
  readAnswer(apiClient.get(apiPath`/api/persons/${personId}/images`), readPersonImages);

// The person the dialog goes on with after a save: the edited one, or after a merge the one it
// was merged into. An answer without an id leaves the dialog with the person it has.
const saveResultShape = recordShape({ id: numberOrNull, name: text(), merged: flag });

export type PersonSaveResult = RecordOf<typeof saveResultShape>;

export const readSaveResult = (value: unknown): PersonSaveResult => saveResultShape.read(value) ?? { id: null, name: '', merged: false };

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
