// Reading the pictures of a person: entries without a picture id are left out and loose
// fields are given their documented form, so an odd answer cannot break the dialog.
import { isFiniteNumber as isId, isRecord, recordList } from './loose';
import type { PersonImage } from './types';

// A text as it is, a number as its digits, anything else as empty.
const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

export function readPersonImages(value: unknown): PersonImage[] | null {
  const list = isRecord(value) ? recordList(value.images) : null;
  return (
    list
      ?.filter((i) => isId(i.image_id))
      .map((i) => ({
        image_id: i.image_id as number,
        face_id: isId(i.face_id) ? i.face_id : null,
        filename: text(i.filename),
        shoot: text(i.shoot),
        via: text(i.via),
        ...(Array.isArray(i.bbox) ? { bbox: i.bbox as number[] } : {}),
        capture_time: isId(i.capture_time) ? i.capture_time : null,
      })) ?? null
  );
}
