// Records of the settings page as the backend sends them.
import type { FailedJob } from '../../api';

export type { FailedJob, ModelLicense } from '../../api';

export interface DevelopSettings {
  punch?: number;
  bottom_fade?: boolean;
  bottom_fade_strength?: number;
  auto_straighten?: boolean;
  auto_crop?: boolean;
  write_masks?: boolean;
  shoot_consistency?: number;
  ai_masks?: boolean;
  [key: string]: unknown;
}

// The backend's settings object; fields the page does not edit travel back unchanged.
export interface Settings {
  denoise: { mode?: string; [key: string]: unknown };
  develop: DevelopSettings;
  culling: { reject_rating?: number; [key: string]: unknown };
  keywords: { write_face_regions?: boolean; people_root?: string; [key: string]: unknown };
  ignored_shirt_words?: string[];
  face_backend?: string;
  [key: string]: unknown;
}

export type SectionName = 'denoise' | 'develop' | 'culling' | 'keywords';

export interface RawReaderStatus {
  sample?: string | null;
  libraw_ok?: boolean;
  camera?: string | null;
  error?: string | null;
  rawpy?: string | null;
  libraw?: string | null;
}

export interface Diagnostics {
  version: string;
  platform: string;
  raw?: RawReaderStatus | null;
  failed_jobs: FailedJob[];
  log: string;
  setup?: string;
  backend?: string;
  dir: string;
}

export interface ResetResult {
  shoots: number;
  styles: number;
  persons: number;
}

export type ResetState = 'no' | 'ask' | 'busy';
