// Records as the page reads them from the backend.

export type JobStatus = 'queued' | 'running' | 'done' | 'failed' | 'cancelled';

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

export interface PeopleCheck {
  face_id?: number;
  face_name?: string;
  shirt_name?: string;
  chosen?: string | null;
  [key: string]: unknown;
}

export interface ShootImage {
  id: number;
  filename: string;
  people: string[];
  faces?: number;
  keywords?: string[];
  people_check?: PeopleCheck[];
}

export interface Cluster {
  key: string;
  cluster_id: number | null;
  person_id: number | null;
  count: number;
  faces: { id: number }[];
}

export interface Person {
  id: number;
  name: string;
  number: string | null;
  team: string | null;
}

export interface OverviewInfo {
  teams: string[];
  persons: number;
  catalogs: string[];
}

export interface KeywordLists {
  themes: Record<string, unknown>;
  keywords: { name: string }[];
}

export interface SetupStatus {
  stage: string;
  message: string;
  progress: number;
  done: boolean;
  error: boolean;
}
