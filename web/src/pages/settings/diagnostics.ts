// Texts of the diagnostics card and the report it puts on the clipboard.
import type { Diagnostics, FailedJob, RawReaderStatus, ResetResult } from './types';

// The sample that was tested, or null when none was.
const testedSample = (raw: RawReaderStatus | null) => (raw !== null && raw.sample !== null && raw.sample !== '' ? raw.sample : null);

export function rawSentence(raw: RawReaderStatus | null): string {
  const sample = testedSample(raw);
  if (raw === null || sample === null) return 'noch keine RAW-Datei zum Testen';
  const camera = raw.camera ?? '';
  if (raw.libraw_ok) return `${camera}: wird mit echten RAW-Daten gelesen (${sample})`;
  return `${camera}: RAW-Leser kann ${sample} NICHT lesen (${raw.error ?? '?'})`;
}

// Red only when a file was tested and could not be read.
export function rawLineClass(raw: RawReaderStatus | null): 'failed-job' | 'hint' {
  return testedSample(raw) !== null && raw?.libraw_ok !== true ? 'failed-job' : 'hint';
}

export function failedJobsHint(diag: Pick<Diagnostics, 'failed_jobs' | 'dir'>): string {
  const n = diag.failed_jobs.length;
  return `${n === 0 ? 'keine Fehler' : `${n} fehlgeschlagene Aufgabe(n)`} · ${diag.dir}`;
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

const orUnknown = (value: string | null | undefined) => (value !== null && value !== undefined && value !== '' ? value : '?');

export function diagnosticsReport(diag: Diagnostics, formatTime: (unixSeconds: number) => string = localDateTime): string {
  const { raw } = diag;
  const failed = diag.failed_jobs.map(
    (job) =>
      `#${job.id} ${job.kind} ${job.updated_at === null ? '?' : formatTime(job.updated_at)}\n${typeof job.error === 'string' ? job.error : ''}`,
  );
  return [
    `Fotivela ${diag.version} (${diag.platform})`,
    '',
    '== RAW-Leser ==',
    `rawpy ${orUnknown(raw?.rawpy)}, LibRaw ${orUnknown(raw?.libraw)}`,
    rawSentence(raw),
    '',
    '== Fehlgeschlagene Aufgaben ==',
    ...failed,
    '',
    '== Protokoll ==',
    diag.log,
    '',
    '== Einrichtung ==',
    diag.setup,
    '',
    '== Backend-Start ==',
    diag.backend,
  ].join('\n');
}

// A failed diagnostics load names the error's type and its message.
export function loadErrorText(err: unknown): string {
  return err instanceof Error ? `${err.name}: ${err.message}` : String(err);
}

// A count the answer did not give shows as "?".
export function resetToast(result: ResetResult): string {
  const n = (count: number | null) => (count === null ? '?' : String(count));
  return `Gelöscht: ${n(result.shoots)} Shoots, ${n(result.styles)} Stile. Behalten: ${n(result.persons)} Personen.`;
}

export const copiedToast = 'Protokoll kopiert – einfach in den Chat einfügen';
export const copyFailedToast = 'Kopieren nicht möglich – Ordner öffnen und Datei fotivela.log senden';
