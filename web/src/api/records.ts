// The readers of the records that several screens share: entries that are not records of the
// expected kind are left out, and a field of the wrong type counts as missing, so an odd answer
// cannot break a screen. Shoots, persons, faces and clusters have numeric ids, so a record with
// another id is left out; job ids may be numbers or texts.
import { hasValue, isRecord, numberOr, textOr } from './loose';
import { isPathId } from './path';
import {
  filled,
  list,
  number,
  numberOrFrom,
  numberOrNull,
  oneOf,
  optional,
  pathId,
  readList,
  recordOrNull,
  recordShape,
  text,
  textOrDigits,
  textOrDigitsOrNull,
  textOrNull,
  texts,
  type RecordOf,
} from './shape';
import type { LiveEvent } from './types';

// A job without an id or with a status of its own is no job the page can follow. The reader
// gives every field; the frame also builds jobs from live progress, which may lack some.
export const jobShape = recordShape(
  {
    id: pathId,
    kind: text(),
    status: oneOf('queued', 'running', 'done', 'failed', 'cancelled'),
    progress: filled(number(0)),
    total: filled(numberOrNull),
    message: filled(textOrNull),
    error: filled(textOrNull),
  },
  ['id', 'status'],
);

export type Job = RecordOf<typeof jobShape>;

export type JobStatus = Job['status'];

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

const isText = (v: unknown) => typeof v === 'string';

// A shoot's job is null when it is none the page can follow.
export const shootShape = recordShape(
  {
    id: number(),
    name: text(),
    n: number(0),
    cover: numberOrNull,
    folder: text(),
    job: recordOrNull(jobShape),
    settings: optional(text(), isText),
  },
  ['id'],
);

export type Shoot = RecordOf<typeof shootShape>;

export const readShoot = (value: unknown): Shoot | null => shootShape.read(value);

export const readShootList = (value: unknown): Shoot[] | null => readList(shootShape, value);

// `persons` is null when the answer does not say.
export const overviewShape = recordShape({ teams: texts, persons: numberOrNull, catalogs: texts });

export type OverviewInfo = RecordOf<typeof overviewShape>;

export const readOverview = (value: unknown): OverviewInfo | null => overviewShape.read(value);

// Persons' texts may come as numbers (a shirt number sent as 7): they read as their digits.
export const personShape = recordShape({ id: number(), name: textOrDigits(), number: textOrDigitsOrNull, team: textOrDigitsOrNull }, [
  'id',
]);

export type Person = RecordOf<typeof personShape>;

export const readPersons = (value: unknown): Person[] | null => readList(personShape, value);

const clusterFaces = list(recordShape({ id: number() }, ['id']));

// A group without a key is left out; a count the answer does not give is the number of its faces.
export const clusterShape = recordShape(
  {
    key: text(),
    cluster_id: numberOrNull,
    person_id: numberOrNull,
    count: numberOrFrom((cluster) => clusterFaces.read(cluster.faces, cluster).length),
    faces: clusterFaces,
  },
  ['key'],
);

export type Cluster = RecordOf<typeof clusterShape>;

export const readClusters = (value: unknown): Cluster[] | null => readList(clusterShape, value);
