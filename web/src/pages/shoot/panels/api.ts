// The calls of the shoot page's panels, each with the reader of its answer: the people of one
// picture, and the keywords of the shoot with their search and review.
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
  type ImageFaces,
  type JobId,
  type PersonRef,
} from '../../../api';

// The faces of a picture and the persons on it without a face of their own; entries without
// an id are left out.
export function readImageFaces(value: unknown): ImageFaces | null {
  if (!isRecord(value)) return null;
  return {
    faces: (idRecords(value.faces, 'id') ?? []).map((f) => ({
      id: f.id,
      name: textOr(f.name, null),
      person_id: isId(f.person_id) ? f.person_id : null,
    })),
    others: (idRecords(value.others, 'person_id') ?? []).map((o) => ({
      person_id: o.person_id,
      name: textOr(o.name, ''),
      via: textOr(o.via, ''),
    })),
  };
}

export const fetchImageFaces = (imageId: number): Promise<ImageFaces> =>
  readAnswer(apiClient.get(apiPath`/api/images/${imageId}/faces`), readImageFaces);

// Adds a person to a picture by hand.
export const addPersonToImage = (imageId: number, ref: PersonRef) => done(apiClient.post(apiPath`/api/images/${imageId}/persons`, ref));

// Settles a face-versus-shirt conflict for one of its two persons.
export const choosePerson = (imageId: number, faceId: number, personId: number) =>
  done(apiClient.post(apiPath`/api/images/${imageId}/people-check`, { face_id: faceId, person_id: personId }));

// A keyword of one shoot as GET "/api/shoots/{id}/keywords" lists it.
export interface ShootKeyword {
  id: number;
  name: string;
  prompt: string | null;
  assigned: number;
  suggested: number;
  n: number;
}

const count = (v: unknown) => (isId(v) ? v : 0);

// Entries without a numeric id are left out; missing counts count as 0.
export function readShootKeywords(value: unknown): ShootKeyword[] | null {
  return (
    idRecords(value, 'id')?.map((k) => ({
      id: k.id,
      name: textOr(k.name, ''),
      prompt: textOr(k.prompt, null),
      assigned: count(k.assigned),
      suggested: count(k.suggested),
      n: count(k.n),
    })) ?? null
  );
}

export const fetchShootKeywords = (shootId: number): Promise<ShootKeyword[]> =>
  readAnswer(apiClient.get(apiPath`/api/shoots/${shootId}/keywords`), readShootKeywords);

// The name as typed, not trimmed; the description the empty text when left empty.
export const addKeyword = (name: string, prompt: string) => done(apiClient.post('/api/keywords', { name, prompt }));

export const addKeywordList = (theme: string) => done(apiClient.post('/api/keywords', { theme }));

export const saveKeywordPrompt = (keywordId: number, prompt: string) =>
  done(apiClient.patch(apiPath`/api/keywords/${keywordId}`, { prompt }));

// Deletes the keyword itself, not only from the shoot.
export const deleteKeyword = (keywordId: number) => done(apiClient.del(apiPath`/api/keywords/${keywordId}`));

// What a failed search shows when its job says nothing; also a start that names no job.
export const searchFailed = 'Suche fehlgeschlagen';

// The backend's search of the shoot's pictures for one keyword, as a job.
export const startKeywordSearch = (shootId: number, keywordId: number): Promise<JobId> =>
  startJob(apiClient.post(apiPath`/api/shoots/${shootId}/keywords/${keywordId}/suggest`, {}), searchFailed);

// The picture ids of the suggestion list, in the answer's order.
export function readSuggestions(value: unknown): number[] | null {
  return idRecords(value, 'image_id')?.map((s) => s.image_id) ?? null;
}

export const fetchSuggestions = (shootId: number, keywordId: number): Promise<number[]> =>
  readAnswer(apiClient.get(apiPath`/api/shoots/${shootId}/keywords/${keywordId}/suggestions`), readSuggestions);

// The review's result for some of the suggested pictures: confirmed, or rejected for good.
export const sendReview = (keywordId: number, imageIds: number[], state: 'confirmed' | 'rejected') =>
  done(apiClient.post('/api/images/keywords', { image_ids: imageIds, keyword_id: keywordId, state }));
