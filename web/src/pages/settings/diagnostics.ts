// Texts of the diagnostics card and the report it puts on the clipboard.
import { isRecord, readFailedJobs } from '../../api';
import type { Diagnostics, FailedJob, RawReaderStatus, ResetResult } from './types';

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

// Accepts any object; the failed jobs are read one by one, and the list reads as empty when it
// is no list.
export function readDiagnostics(value: unknown): Diagnostics | null {
  if (!isRecord(value)) return null;
  return { ...(value as unknown as Diagnostics), failed_jobs: readFailedJobs(value.failed_jobs), log: text(value.log) };
}

const rawRecord = (raw: RawReaderStatus | null | undefined): RawReaderStatus => (isRecord(raw) ? raw : {});

const sampleTested = (raw: RawReaderStatus) => typeof raw.sample === 'string' && raw.sample !== '';

export function rawSentence(rawValue: RawReaderStatus | null | undefined): string {
  const raw = rawRecord(rawValue);
  if (!sampleTested(raw)) return 'noch keine RAW-Datei zum Testen';
  const camera = text(raw.camera);
  if (raw.libraw_ok === true) return `${camera}: wird mit echten RAW-Daten gelesen (${raw.sample})`;
  return `${camera}: RAW-Leser kann ${raw.sample} NICHT lesen (${typeof raw.error === 'string' ? raw.error : '?'})`;
}

// Red only when a file was tested and could not be read.
export function rawLineClass(rawValue: RawReaderStatus | null | undefined): 'failed-job' | 'hint' {
  const raw = rawRecord(rawValue);
  return sampleTested(raw) && raw.libraw_ok !== true ? 'failed-job' : 'hint';
}

export function failedJobsHint(diag: Pick<Diagnostics, 'failed_jobs' | 'dir'>): string {
  const n = diag.failed_jobs.length;
  return `${n === 0 ? 'keine Fehler' : `${n} fehlgeschlagene Aufgabe(n)`} · ${text(diag.dir)}`;
}

export const shownFailedJobs = (jobs: FailedJob[]) => jobs.slice(0, 3);

// The last lines of the log; a closing line feed ends the last line rather than opening an empty one.
export function logTail(log: string, count = 60): string {
  if (log === '') return '(leer)';
  const lines = log.split('\n');
  if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
  return lines.slice(-count).join('\n');
}

export const localDateTime = (unixSeconds: number) => new Date(unixSeconds * 1000).toLocaleString();

const orUnknown = (value: unknown) => (typeof value === 'string' && value !== '' ? value : '?');

export function diagnosticsReport(diag: Diagnostics, formatTime: (unixSeconds: number) => string = localDateTime): string {
  const raw = rawRecord(diag.raw);
  const failed = diag.failed_jobs.map(
    (job) =>
      `#${job.id} ${job.kind} ${job.updated_at === null ? '?' : formatTime(job.updated_at)}\n${typeof job.error === 'string' ? job.error : ''}`,
  );
  return [
    `Fotivela ${text(diag.version)} (${text(diag.platform)})`,
    '',
    '== RAW-Leser ==',
    `rawpy ${orUnknown(raw.rawpy)}, LibRaw ${orUnknown(raw.libraw)}`,
    rawSentence(raw),
    '',
    '== Fehlgeschlagene Aufgaben ==',
    ...failed,
    '',
    '== Protokoll ==',
    diag.log,
    '',
    '== Einrichtung ==',
    text(diag.setup),
    '',
    '== Backend-Start ==',
    text(diag.backend),
  ].join('\n');
}

// A failed diagnostics load names the error's type and its message.
export function loadErrorText(err: unknown): string {
  return err instanceof Error ? `${err.name}: ${err.message}` : String(err);
}

export function resetToast(result: ResetResult): string {
  return `Gelöscht: ${result.shoots} Shoots, ${result.styles} Stile. Behalten: ${result.persons} Personen.`;
}

export const copiedToast = 'Protokoll kopiert – einfach in den Chat einfügen';
export const copyFailedToast = 'Kopieren nicht möglich – Ordner öffnen und Datei fotivela.log senden';
