// Reading a job's start answer and its end: the job id, and what a toast shows of an ended
// job's error. The backend's error may hold a traceback under its summary; a line of blanks
// says nothing, so an error of only such lines (or none) gives the caller's own text.
import type { Job } from './types';

function textLines(error: unknown): string[] {
  if (typeof error !== 'string') return [];
  return error
    .split('\n')
    .map((line) => line.replace(/\r$/, ''))
    .filter((line) => line.trim() !== '');
}

export const firstErrorLine = (error: unknown, fallback: string): string => textLines(error)[0] ?? fallback;

export const lastErrorLine = (error: unknown, fallback: string): string => textLines(error).at(-1) ?? fallback;

// The failure text of an ended job that did not end "done", or null for a done job.
export const jobFailure = (job: Pick<Job, 'status' | 'error'>, fallback: string): string | null =>
  job.status === 'done' ? null : firstErrorLine(job.error, fallback);

// The job id of an answer that starts a job, or null when the answer names none.
export function startedJobId(answer: unknown): Job['id'] | null {
  if (answer === null || typeof answer !== 'object') return null;
  const id = (answer as { job_id?: unknown }).job_id;
  return (typeof id === 'number' && Number.isFinite(id)) || (typeof id === 'string' && id !== '') ? id : null;
}
