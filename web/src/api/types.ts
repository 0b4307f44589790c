// Records as the page reads them from the backend. Most are derived from the description of
// their fields that their reader reads (`RecordOf`); the live events are read by hand.

export type { Cluster, Job, JobStatus, OverviewInfo, Person, Shoot } from './records';

export type { ShirtConflict, ShootImage } from './pictures';

export type { SetupStatus } from './setup';

export interface ChangeSignal {
  message: 'status';
  [key: string]: unknown;
}

export interface JobProgress {
  job_id: number | string;
  progress?: number;
  total?: number | null;
  message?: string | null;
}

export type LiveEvent = ChangeSignal | JobProgress;
