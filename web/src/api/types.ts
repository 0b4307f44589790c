// Records as the page reads them from the backend.

export type JobStatus = 'queued' | 'running' | 'done' | 'failed' | 'cancelled';

// A job as the page follows it; its reader (`jobShape`) gives every field, and the compiler
// holds that reader to this type.
export interface Job {
  id: number | string;
  kind: string;
  status: JobStatus;
  progress?: number;
  total?: number | null;
  message?: string | null;
  error?: string | null;
}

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

export interface Shoot {
  id: number;
  name: string;
  n: number;
  cover: number | null;
  folder: string;
  job: Job | null;
  settings?: string;
}

export type { ShirtConflict, ShootImage } from './pictures';

export interface Cluster {
  key: string;
  cluster_id: number | null;
  person_id: number | null;
  count: number;
  faces: { id: number }[];
}

// The faces detected on one picture, and the persons on it without a face of their own.
export interface ImageFaces {
  faces: { id: number; name: string | null; person_id: number | null }[];
  others: { person_id: number; name: string; via: string }[];
}

export interface Person {
  id: number;
  name: string;
  number: string | null;
  team: string | null;
}

export interface OverviewInfo {
  teams: string[];
  // null when the answer does not say
  persons: number | null;
  catalogs: string[];
}

// A job of the diagnostics' list of failed jobs.
export interface FailedJob {
  id: number | string;
  kind: string;
  // Unix seconds, null when the answer does not say
  updated_at: number | null;
  error?: string | null;
}

// The licence of one AI model, as GET "/api/licenses" lists them.
export interface ModelLicense {
  name: string;
  license: string;
  commercial_ok: boolean;
}

export interface SetupStatus {
  stage: string;
  message: string;
  progress: number;
  done: boolean;
  error: boolean;
}

// One picture of a person, as the person dialog lists it.
export interface PersonImage {
  image_id: number;
  face_id: number | null;
  filename: string;
  shoot: string;
  via: string;
  bbox?: [number, number, number, number] | number[];
  capture_time?: number | null;
}
