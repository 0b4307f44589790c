// The calls that only the shoot page makes for its own data, each with the reader of its answer:
// the shoot, its pictures, the keyword names, the team limit, the re-run and keywords on pictures.
import {
  apiClient,
  apiPath,
  done,
  idRecords,
  isFiniteNumber as isId,
  isRecord,
  readAnswer,
  readShoot,
  recordList,
  textList,
  textOr,
  type LooseRecord,
  type ShirtConflict,
  type Shoot,
  type ShootImage,
} from '../../api';

export const fetchShoot = (id: number): Promise<Shoot> => readAnswer(apiClient.get(apiPath`/api/shoots/${id}`), readShoot);

// A conflict without a face id is left out, a missing list of shirt matches counts as empty,
// and a side without a person id keeps null as its id (it cannot be chosen).
function readConflicts(value: unknown): ShirtConflict[] {
  return (idRecords(value, 'face_id') ?? []).map((c) => ({
    face_id: c.face_id,
    face_person: textOr(c.face_person, null),
    face_person_id: isId(c.face_person_id) ? c.face_person_id : null,
    shirt_person: textOr(c.shirt_person, null),
    shirt_person_id: isId(c.shirt_person_id) ? c.shirt_person_id : null,
    shirt: textList(c.shirt),
    chosen: c.chosen === 'face' || c.chosen === 'shirt' ? c.chosen : null,
  }));
}

const isTexts = (v: unknown): v is string[] => Array.isArray(v) && v.every((x) => typeof x === 'string');
const isTextOrNull = (v: unknown) => v === null || typeof v === 'string';
const isIdOrNull = (v: unknown) => v === null || isId(v);

// A conflict that is already what the reader would make of it.
const isConflict = (c: unknown): c is ShirtConflict =>
  isRecord(c) &&
  isId(c.face_id) &&
  isTextOrNull(c.face_person) &&
  isIdOrNull(c.face_person_id) &&
  isTextOrNull(c.shirt_person) &&
  isIdOrNull(c.shirt_person_id) &&
  isTexts(c.shirt) &&
  (c.chosen === 'face' || c.chosen === 'shirt' || c.chosen === null);

// A picture that is already what the reader would make of it (fields it does not know are not
// looked at): such a record is taken as it is, so that a shoot of tens of thousands of pictures
// is read without a copy of each.
const isPicture = (p: unknown): p is ShootImage =>
  isRecord(p) &&
  isId(p.id) &&
  typeof p.filename === 'string' &&
  isTexts(p.people) &&
  (p.faces === undefined || isId(p.faces)) &&
  (p.keywords === undefined || isTexts(p.keywords)) &&
  (p.people_check === undefined || (Array.isArray(p.people_check) && p.people_check.every(isConflict)));

// `people` is always a list; `faces`, `keywords` and `people_check` stay missing when they are
// not of their kind. Pictures without a numeric id are left out.
function copyPicture(p: LooseRecord, id: number): ShootImage {
  return {
    id,
    filename: textOr(p.filename, ''),
    people: textList(p.people),
    ...(isId(p.faces) ? { faces: p.faces } : {}),
    ...(Array.isArray(p.keywords) ? { keywords: textList(p.keywords) } : {}),
    ...(Array.isArray(p.people_check) ? { people_check: readConflicts(p.people_check) } : {}),
  };
}

export function readPictures(value: unknown): ShootImage[] | null {
  if (!Array.isArray(value)) return null;
  const pictures: ShootImage[] = [];
  for (const p of value) {
    if (isPicture(p)) pictures.push(p);
    else if (isRecord(p) && isId(p.id)) pictures.push(copyPicture(p, p.id));
  }
  return pictures;
}

export const fetchPictures = (id: number): Promise<ShootImage[]> =>
  readAnswer(apiClient.get(apiPath`/api/shoots/${id}/images`), readPictures);

// All keywords the backend knows: the names of its ready-made lists (the keys of `themes`, in
// the answer's order) and the names of all keywords, for completion.
export interface KeywordLists {
  themes: string[];
  names: string[];
}

export function readKeywordLists(value: unknown): KeywordLists | null {
  if (!isRecord(value)) return null;
  return {
    themes: isRecord(value.themes) ? Object.keys(value.themes) : [],
    names: (recordList(value.keywords) ?? []).flatMap((k) => (typeof k.name === 'string' ? [k.name] : [])),
  };
}

export const fetchKeywordLists = (): Promise<KeywordLists> => readAnswer(apiClient.get('/api/keywords'), readKeywordLists);

// Limits the shoot's people recognition to one team, or to none for the empty choice.
export const limitTeams = (id: number, team: string) =>
  done(apiClient.patch(apiPath`/api/shoots/${id}`, { teams: team === '' ? [] : [team] }));

// "Nochmals": the shoot's whole recognition again; its answer is not read.
export const rerunPipeline = (id: number) => done(apiClient.post(apiPath`/api/shoots/${id}/run/pipeline`, { mode: 'people' }));

export type KeywordState = 'manual' | 'remove';

// Gives a keyword to pictures by hand, or takes it away.
export const setPictureKeyword = (name: string, imageIds: readonly number[], state: KeywordState) =>
  done(apiClient.post('/api/images/keywords', { name, image_ids: [...imageIds], state }));
