// Records of the settings page as the backend sends them.
import type { LooseRecord } from '../../api';

export type { Diagnostics, FailedJob, ModelLicense, RawReaderStatus, ResetResult } from './api';

// The backend's settings object, as loose as it comes: the page reads each field it shows with
// a check of its type, and every field it does not edit travels back unchanged.
export type Settings = LooseRecord;

export type SectionName = 'denoise' | 'develop' | 'culling' | 'keywords';

export type ResetState = 'no' | 'ask' | 'busy';
