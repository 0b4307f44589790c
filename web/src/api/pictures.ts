// The shape of a shoot's picture as the page reads it, written once: its type, its reader and
// its check all come from it.
import { list, number, numberOrNull, oneOf, optional, recordShape, text, textOrNull, texts, type RecordOf } from './shape';
import { isFiniteNumber } from './loose';

// One face-versus-shirt conflict of a picture, with the side chosen so far; a side without a
// person id keeps null as its id (it cannot be chosen). A conflict without a face id is left out.
export const conflictShape = recordShape(
  {
    face_id: number(),
    face_person: textOrNull,
    face_person_id: numberOrNull,
    shirt_person: textOrNull,
    shirt_person_id: numberOrNull,
    shirt: texts,
    chosen: oneOf(null, 'face', 'shirt'),
  },
  ['face_id'],
);

// `people` is always a list; `faces`, `keywords` and `people_check` are left out when they are
// not of their kind. A picture without a numeric id is left out.
export const pictureShape = recordShape(
  {
    id: number(),
    filename: text(),
    people: texts,
    faces: optional(number(), isFiniteNumber),
    keywords: optional(texts, Array.isArray),
    people_check: optional(list(conflictShape), Array.isArray),
  },
  ['id'],
);

export type ShirtConflict = RecordOf<typeof conflictShape>;

export type ShootImage = RecordOf<typeof pictureShape>;
