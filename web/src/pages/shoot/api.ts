// The calls that only the shoot page makes for its own data, each with the reader of its answer:
// the shoot, its pictures, the keyword names, the team limit, the re-run and keywords on pictures.
import {
  apiClient,
  apiPath,
  done,
  isRecord,
  listReader,
  pictureShape,
  readAnswer,
  readList,
  readListAnswer,
  readShoot,
  recordList,
  type Shoot,
  type ShootImage,
} from '../../api';
import { keepUnchanged, pictureSummary, type PictureData } from './shootView';

export const fetchShoot = (id: number): Promise<Shoot> => readAnswer(apiClient.get(apiPath`/api/shoots/${id}`), readShoot);

export const readPictures = (value: unknown): ShootImage[] | null => readList(pictureShape, value);

// The pictures of the shoot with what the page shows of them all (counts, person and keyword
// lists), read in one pass as the answer is parsed slice by slice. Records equal to those the
// page holds (`previous`) are kept, so that the grid redraws only the cells of pictures that
// changed; an answer that changes nothing gives `previous` itself.
export async function fetchPictures(id: number, previous: readonly ShootImage[] = []): Promise<PictureData> {
  const read = listReader(pictureShape);
  const summary = pictureSummary();
  const kept = keepUnchanged(previous);
  return readListAnswer(apiPath`/api/shoots/${id}/images`, {
    add(entries) {
      const from = read.result().length;
      read.add(entries);
      const pictures = read.result();
      for (let i = from; i < pictures.length; i++) {
        const picture = kept.add(pictures[i]!);
        pictures[i] = picture;
        summary.add(picture);
      }
    },
    result: () => ({ pictures: kept.result(read.result()), summary: summary.result() }),
  });
}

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
