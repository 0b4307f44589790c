// The readers of the records that several screens share: entries that are not records of the
// expected kind are left out, and a field of the wrong type counts as missing, so an odd answer
// cannot break a screen. Shoots, persons, faces and clusters have numeric ids, so a record with
// another id is left out; job ids may be numbers or texts.
import { hasValue, idRecords, isFiniteNumber as isId, isRecord, numberOr, recordList, textList, textOr } from './loose';
import { isPathId } from './path';
import { number, numberOrNull, oneOf, pathId, readList, recordShape, text, textOrNull } from './shape';
import type { Cluster, Job, JobStatus, LiveEvent, OverviewInfo, Person, Shoot } from './types';

const present = <T>(v: T | null) => v !== null;

// Persons' texts may come as numbers (a shirt number sent as 7): they read as their digits.
const personText = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : null);

// A job without an id or with a status of its own is no job the page can follow.
export const jobShape = recordShape(
  {
    id: pathId,
    kind: text(),
    status: oneOf<JobStatus[]>('queued', 'running', 'done', 'failed', 'cancelled'),
    progress: number(0),
    total: numberOrNull,
    message: textOrNull,
    error: textOrNull,
  },
  ['id', 'status'],
);

export const readJob = (value: unknown): Job | null => jobShape.read(value);

export const readJobList = (value: unknown): Job[] | null => readList(jobShape, value);

export const isChangeSignal = (event: LiveEvent) => hasValue(event, 'message', 'status');

// A change signal keeps whatever else it carries; a progress without a usable job id is
// dropped, and its fields of the wrong type count as missing (a missing message keeps the job's).
export function readLiveEvent(value: unknown): LiveEvent | null {
  if (!isRecord(value)) return null;
  if (value.message === 'status') return { ...value, message: 'status' };
  if (!isPathId(value.job_id)) return null;
  return {
    job_id: value.job_id,
    progress: numberOr(value.progress, undefined),
    total: value.total === null ? null : numberOr(value.total, undefined),
    message: value.message === null ? null : textOr(value.message, undefined),
  };
}

export function readShoot(value: unknown): Shoot | null {
  if (!isRecord(value) || !isId(value.id)) return null;
  const settings = textOr(value.settings, undefined);
  return {
    id: value.id,
    name: textOr(value.name, ''),
    n: numberOr(value.n, 0),
    cover: numberOr(value.cover, null),
    folder: textOr(value.folder, ''),
    job: readJob(value.job),
    ...(settings === undefined ? {} : { settings }),
  };
}

export function readShootList(value: unknown): Shoot[] | null {
  return recordList(value)?.map(readShoot).filter(present) ?? null;
}

export function readOverview(value: unknown): OverviewInfo | null {
  if (!isRecord(value)) return null;
  return { teams: textList(value.teams), persons: numberOr(value.persons, null), catalogs: textList(value.catalogs) };
}

export function readPersons(value: unknown): Person[] | null {
  return (
    idRecords(value, 'id')?.map((p) => ({
      id: p.id,
      name: personText(p.name) ?? '',
      number: personText(p.number),
      team: personText(p.team),
    })) ?? null
  );
}

export function readClusters(value: unknown): Cluster[] | null {
  return (
    recordList(value)?.flatMap((c) => {
      if (typeof c.key !== 'string') return [];
      const faces = (idRecords(c.faces, 'id') ?? []).map((f) => ({ id: f.id }));
      return [
        {
          key: c.key,
          cluster_id: numberOr(c.cluster_id, null),
          person_id: numberOr(c.person_id, null),
          count: numberOr(c.count, faces.length),
          faces,
        },
      ];
    }) ?? null
  );
}
