// The one reader of each backend record: entries that are not records of the expected kind are
// left out, and a field of the wrong type counts as missing, so an odd answer cannot break a
// screen. Shoots, pictures, persons, faces and clusters have numeric ids, so a record with
// another id is left out; job ids may be numbers or texts.
import { isFiniteNumber as isId, isRecord, numberOr, recordList, textList, textOr } from './loose';
import { isPathId } from './path';
import type {
  Cluster,
  FailedJob,
  Job,
  JobStatus,
  LiveEvent,
  ModelLicense,
  OverviewInfo,
  Person,
  ShirtConflict,
  Shoot,
  ShootImage,
} from './types';

const jobStatuses: readonly unknown[] = ['queued', 'running', 'done', 'failed', 'cancelled'] satisfies JobStatus[];
const isJobStatus = (v: unknown): v is JobStatus => jobStatuses.includes(v);
const present = <T>(v: T | null): v is T => v !== null;

// Persons' texts may come as numbers (a shirt number sent as 7): they read as their digits.
const personText = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : null);

export function readJob(value: unknown): Job | null {
  if (!isRecord(value) || !isPathId(value.id) || !isJobStatus(value.status)) return null;
  return {
    id: value.id,
    kind: textOr(value.kind, ''),
    status: value.status,
    progress: numberOr(value.progress, 0),
    total: numberOr(value.total, null),
    message: textOr(value.message, null),
    error: textOr(value.error, null),
  };
}

export function readJobList(value: unknown): Job[] | null {
  return recordList(value)?.map(readJob).filter(present) ?? null;
}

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

// `people` is always a list; `faces`, `keywords` and `people_check` stay missing when they are
// not of their kind. Each conflict's fields are read where the conflicts are shown.
export function readPictures(value: unknown): ShootImage[] | null {
  return (
    recordList(value)
      ?.filter((p) => isId(p.id))
      .map((p) => ({
        id: p.id as number,
        filename: textOr(p.filename, ''),
        people: textList(p.people),
        ...(isId(p.faces) ? { faces: p.faces } : {}),
        ...(Array.isArray(p.keywords) ? { keywords: textList(p.keywords) } : {}),
        ...(Array.isArray(p.people_check) ? { people_check: p.people_check.filter(isRecord) as unknown as ShirtConflict[] } : {}),
      })) ?? null
  );
}

export function readOverview(value: unknown): OverviewInfo | null {
  if (!isRecord(value)) return null;
  return { teams: textList(value.teams), persons: numberOr(value.persons, null), catalogs: textList(value.catalogs) };
}

export function readPersons(value: unknown): Person[] | null {
  return (
    recordList(value)
      ?.filter((p) => isId(p.id))
      .map((p) => ({
        id: p.id as number,
        name: personText(p.name) ?? '',
        number: personText(p.number),
        team: personText(p.team),
      })) ?? null
  );
}

export function readClusters(value: unknown): Cluster[] | null {
  return (
    recordList(value)
      ?.filter((c) => typeof c.key === 'string')
      .map((c) => {
        const faces = (recordList(c.faces) ?? []).filter((f) => isId(f.id));
        return {
          key: c.key as string,
          cluster_id: numberOr(c.cluster_id, null),
          person_id: numberOr(c.person_id, null),
          count: numberOr(c.count, faces.length),
          faces: faces.map((f) => ({ id: f.id as number })),
        };
      }) ?? null
  );
}

export function readLicenses(value: unknown): ModelLicense[] | null {
  return (
    recordList(value)?.map((l) => ({
      name: textOr(l.name, ''),
      license: textOr(l.license, ''),
      commercial_ok: l.commercial_ok === true,
    })) ?? null
  );
}

// The failed jobs of the diagnostics; a value that is no list reads as none.
export function readFailedJobs(value: unknown): FailedJob[] {
  return (recordList(value) ?? []).map((j) => ({
    id: isPathId(j.id) ? j.id : '',
    kind: textOr(j.kind, ''),
    updated_at: numberOr(j.updated_at, null),
    error: textOr(j.error, null),
  }));
}
