// What a toast shows of an ended job's error. The backend's error may hold a traceback under
// its summary; a line of blanks says nothing, so an error of only such lines (or none) gives the
// caller's own text.
import type { Job } from './types';

function textLines(error: unknown): string[] {
  if (typeof error !== 'string') return [];
  return error
    .split('\n')
    .map((line) => line.replace(/\r$/, ''))
    .filter((line) => line.trim() !== '');
}

// The text before the error's first line feed, without a Windows line end's "\r"; "" when there
// is no error. What a list line or a status line shows, blank or not.
export const firstLine = (error: unknown): string => (typeof error === 'string' ? (error.split('\n')[0] ?? '').replace(/\r$/, '') : '');

// The first or last line with text, for a toast: a blank toast would say nothing.
export const firstErrorLine = (error: unknown, fallback: string): string => textLines(error)[0] ?? fallback;

export const lastErrorLine = (error: unknown, fallback: string): string => textLines(error).at(-1) ?? fallback;

// The failure text of an ended job that did not end "done", or null for a done job.
export const jobFailure = (job: Pick<Job, 'status' | 'error'>, fallback: string): string | null =>
  job.status === 'done' ? null : firstErrorLine(job.error, fallback);
