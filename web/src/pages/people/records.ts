// Reading the backend's lists: entries that are not records of the expected kind are left out
// and loose fields are given their documented form, so an odd answer cannot break the page.
import { isFiniteNumber as isId, isRecord, type Cluster, type LooseRecord as Loose, type Person, type Shoot } from '../../api';
import type { PersonImage } from './personDetail';

const textOrNull = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : null);
const text = (v: unknown) => textOrNull(v) ?? '';

function records(value: unknown): Loose[] | null {
  return Array.isArray(value) ? value.filter(isRecord) : null;
}

export function readPersons(value: unknown): Person[] | null {
  return (
    records(value)
      ?.filter((p) => isId(p.id))
      .map((p) => ({ id: p.id as number, name: text(p.name), number: textOrNull(p.number), team: textOrNull(p.team) })) ?? null
  );
}

export function readShoots(value: unknown): Shoot[] | null {
  return records(value)?.filter((s) => isId(s.id)).map((s) => ({ ...s, name: text(s.name) }) as unknown as Shoot) ?? null;
}

export function readClusters(value: unknown): Cluster[] | null {
  return (
    records(value)
      ?.filter((c) => typeof c.key === 'string')
      .map((c) => {
        const faces = (Array.isArray(c.faces) ? c.faces.filter(isRecord) : []).filter((f) => isId(f.id));
        return {
          key: c.key as string,
          cluster_id: isId(c.cluster_id) ? c.cluster_id : null,
          person_id: isId(c.person_id) ? c.person_id : null,
          count: isId(c.count) ? c.count : faces.length,
          faces: faces.map((f) => ({ id: f.id as number })),
        };
      }) ?? null
  );
}

export function readPersonImages(value: unknown): PersonImage[] | null {
  const list = isRecord(value) ? records(value.images) : null;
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
