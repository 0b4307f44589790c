// The calls of the settings page, each with the reader of its answer: the settings, the model
// licences, the diagnostics and the reset.
import {
  apiClient,
  done,
  isPathId,
  isRecord,
  numberOr,
  readAnswer,
  recordList,
  textOr,
  type FailedJob,
  type ModelLicense,
} from '../../api';
import type { Diagnostics, RawReaderStatus, ResetResult, Settings } from './types';

// Only an object can be edited; anything else counts as not loaded.
export const readSettings = (value: unknown): Settings | null => (isRecord(value) ? value : null);

export const fetchSettings = (): Promise<Settings> => readAnswer(apiClient.get('/api/settings'), readSettings);

// The whole object, as the page holds it.
export const saveSettings = (settings: Settings) => done(apiClient.put('/api/settings', settings));

export function readLicenses(value: unknown): ModelLicense[] | null {
  return (
    recordList(value)?.map((l) => ({
      name: textOr(l.name, ''),
      license: textOr(l.license, ''),
      commercial_ok: l.commercial_ok === true,
    })) ?? null
  );
}

export const fetchLicenses = (): Promise<ModelLicense[]> => readAnswer(apiClient.get('/api/licenses'), readLicenses);

// The failed jobs of the diagnostics; a value that is no list reads as none.
export function readFailedJobs(value: unknown): FailedJob[] {
  return (recordList(value) ?? []).map((j) => ({
    id: isPathId(j.id) ? j.id : '',
    kind: textOr(j.kind, ''),
    updated_at: numberOr(j.updated_at, null),
    error: textOr(j.error, null),
  }));
}

function readRaw(value: unknown): RawReaderStatus | null {
  if (!isRecord(value)) return null;
  return {
    sample: textOr(value.sample, null),
    libraw_ok: value.libraw_ok === true,
    camera: textOr(value.camera, null),
    error: textOr(value.error, null),
    rawpy: textOr(value.rawpy, null),
    libraw: textOr(value.libraw, null),
  };
}

// Accepts any object; its fields of the wrong type read as missing.
export function readDiagnostics(value: unknown): Diagnostics | null {
  if (!isRecord(value)) return null;
  return {
    version: textOr(value.version, ''),
    platform: textOr(value.platform, ''),
    raw: readRaw(value.raw),
    failed_jobs: readFailedJobs(value.failed_jobs),
    log: textOr(value.log, ''),
    setup: textOr(value.setup, ''),
    backend: textOr(value.backend, ''),
    dir: textOr(value.dir, ''),
  };
}

export const fetchDiagnostics = (): Promise<Diagnostics> => readAnswer(apiClient.get('/api/logs'), readDiagnostics);

// A count the answer does not give reads as null.
export function readResetResult(value: unknown): ResetResult {
  const v = isRecord(value) ? value : {};
  return { shoots: numberOr(v.shoots, null), styles: numberOr(v.styles, null), persons: numberOr(v.persons, null) };
}

// Deletes everything except the persons.
export async function resetAll(): Promise<ResetResult> {
  return readResetResult(await apiClient.post('/api/reset', { confirm: 'personen-behalten' }));
}
