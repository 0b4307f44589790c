// Records of the settings page as the backend sends them.
import type { FailedJob, LooseRecord } from '../../api';

export type { FailedJob, ModelLicense } from '../../api';

// The backend's settings object, as loose as it comes: the page reads each field it shows with
// a check of its type, and every field it does not edit travels back unchanged.
export type Settings = LooseRecord;

export type SectionName = 'denoise' | 'develop' | 'culling' | 'keywords';

export interface RawReaderStatus {
  sample: string | null;
  libraw_ok: boolean;
  camera: string | null;
  error: string | null;
  rawpy: string | null;
  libraw: string | null;
}

export interface Diagnostics {
  version: string;
  platform: string;
  // null when the backend sends none
  raw: RawReaderStatus | null;
  failed_jobs: FailedJob[];
  log: string;
  setup: string;
  backend: string;
  dir: string;
}

export interface ResetResult {
  shoots: number | null;
  styles: number | null;
  persons: number | null;
}

export type ResetState = 'no' | 'ask' | 'busy';
