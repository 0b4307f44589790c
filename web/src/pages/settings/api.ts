// The calls of the settings page, each with the reader of its answer: the settings, the model
// licences, the diagnostics and the reset.
import {
  apiClient,
  done,
  filled,
  flag,
  isRecord,
  list,
  numberOrNull,
  shownPathId,
  readAnswer,
  readList,
  recordOrNull,
  recordShape,
  text,
  textOrNull,
  type RecordOf,
} from '../../api';
import type { Settings } from './types';

// Only an object can be edited; anything else counts as not loaded.
export const readSettings = (value: unknown): Settings | null => (isRecord(value) ? value : null);

export const fetchSettings = (): Promise<Settings> => readAnswer(apiClient.get('/api/settings'), readSettings);

// The whole object, as the page holds it.
export const saveSettings = (settings: Settings) => done(apiClient.put('/api/settings', settings));

// The licence of one AI model, as GET "/api/licenses" lists them.
const licenseShape = recordShape({ name: text(), license: text(), commercial_ok: flag });

export type ModelLicense = RecordOf<typeof licenseShape>;

export const readLicenses = (value: unknown): ModelLicense[] | null => readList(licenseShape, value);

export const fetchLicenses = (): Promise<ModelLicense[]> => readAnswer(apiClient.get('/api/licenses'), readLicenses);

// A job of the diagnostics' list of failed jobs; `updated_at` is in Unix seconds, null when the
// answer does not say.
const failedJobShape = recordShape({ id: shownPathId, kind: text(), updated_at: numberOrNull, error: filled(textOrNull) });

export type FailedJob = RecordOf<typeof failedJobShape>;

const failedJobs = list(failedJobShape);

// The failed jobs of the diagnostics; a value that is no list reads as none.
export const readFailedJobs = (value: unknown): FailedJob[] => failedJobs.read(value, {});

const rawReaderShape = recordShape({
  sample: textOrNull,
  libraw_ok: flag,
  camera: textOrNull,
  error: textOrNull,
  rawpy: textOrNull,
  libraw: textOrNull,
});

export type RawReaderStatus = RecordOf<typeof rawReaderShape>;

// Accepts any object; its fields of the wrong type read as missing, and `raw` is null when the
// backend sends none.
const diagnosticsShape = recordShape({
  version: text(),
  platform: text(),
  raw: recordOrNull(rawReaderShape),
  failed_jobs: failedJobs,
  log: text(),
  setup: text(),
  backend: text(),
  dir: text(),
});

export type Diagnostics = RecordOf<typeof diagnosticsShape>;

export const readDiagnostics = (value: unknown): Diagnostics | null => diagnosticsShape.read(value);

export const fetchDiagnostics = (): Promise<Diagnostics> => readAnswer(apiClient.get('/api/logs'), readDiagnostics);

// A count the answer does not give reads as null; so does each count of an answer that is no record.
const resetResultShape = recordShape({ shoots: numberOrNull, styles: numberOrNull, persons: numberOrNull });

export type ResetResult = RecordOf<typeof resetResultShape>;

export const readResetResult = (value: unknown): ResetResult =>
  resetResultShape.read(value) ?? { shoots: null, styles: null, persons: null };

// Deletes everything except the persons.
export async function resetAll(): Promise<ResetResult> {
  return readResetResult(await apiClient.post('/api/reset', { confirm: 'personen-behalten' }));
}
