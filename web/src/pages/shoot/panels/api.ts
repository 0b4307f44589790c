// The calls of the shoot page's panels, each with the reader of its answer: the people of one
// picture, and the keywords of the shoot with their search and review.
import {
  apiClient,
  apiPath,
  done,
  idRecords,
  list,
  number,
  numberOrNull,
  readAnswer,
  readList,
  recordShape,
  startJob,
  text,
  textOrNull,
  type JobId,
  type PersonRef,
  type RecordOf,
} from '../../../api';

// The faces detected on one picture, and the persons on it without a face of their own;
// entries without an id are left out.
const imageFacesShape = recordShape({
  faces: list(recordShape({ id: number(), name: textOrNull, person_id: numberOrNull }, ['id'])),
  others: list(recordShape({ person_id: number(), name: text(), via: text() }, ['person_id'])),
});

export type ImageFaces = RecordOf<typeof imageFacesShape>;

export const readImageFaces = (value: unknown): ImageFaces | null => imageFacesShape.read(value);

export const fetchImageFaces = (imageId: number): Promise<ImageFaces> =>
  readAnswer(apiClient.get(apiPath`/api/images/${imageId}/faces`), readImageFaces);

// Adds a person to a picture by hand.
export const addPersonToImage = (imageId: number, ref: PersonRef) => done(apiClient.post(apiPath`/api/images/${imageId}/persons`, ref));

// Settles a face-versus-shirt conflict for one of its two persons.
export const choosePerson = (imageId: number, faceId: number, personId: number) =>
  done(apiClient.post(apiPath`/api/images/${imageId}/people-check`, { face_id: faceId, person_id: personId }));

// A keyword of one shoot as GET "/api/shoots/{id}/keywords" lists it. Entries without a numeric
// id are left out; missing counts count as 0.
const shootKeywordShape = recordShape(
  { id: number(), name: text(), prompt: textOrNull, assigned: number(0), suggested: number(0), n: number(0) },
  ['id'],
);

export type ShootKeyword = RecordOf<typeof shootKeywordShape>;

export const readShootKeywords = (value: unknown): ShootKeyword[] | null => readList(shootKeywordShape, value);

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
