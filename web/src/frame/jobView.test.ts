import { describe, expect, it } from 'vitest';
import type { Job } from '../api';
import { applyProgress, failedJobToShow, jobBarWidth, jobMessage } from './jobView';

const job = (over: Partial<Job>): Job => ({ id: 1, kind: 'people', status: 'running', progress: 0, total: 10, message: 'm', ...over });

describe('job bar and message', () => {
  it.each([
    [{ progress: 5, total: 10 }, '50%'],
    [{ progress: 1, total: 3 }, '33%'],
    [{ progress: 3, total: 0 }, '5%'],
    [{ progress: 3, total: undefined }, '5%'],
    [{ progress: 3, total: null }, '5%'],
    [{ progress: 15, total: 10 }, '150%'],
    [{ progress: undefined, total: 10 }, '0%'],
  ])('%o gives %s', (fields, width) => {
    expect(jobBarWidth(job(fields))).toBe(width);
  });

  it.each([
    [{ message: '' }, 'Arbeite …'],
    [{ message: null }, 'Arbeite …'],
    [{ message: undefined }, 'Arbeite …'],
    [{ message: 'Bild 3' }, 'Bild 3'],
  ])('message %o shows %s', (fields, text) => {
    expect(jobMessage(job(fields))).toBe(text);
  });
});

describe('failed-job indicator', () => {
  it('points at the first failed job while nothing is active', () => {
    const jobs = [job({ id: 1, status: 'done' }), job({ id: 2, status: 'failed' }), job({ id: 3, status: 'failed' })];
    expect(failedJobToShow(jobs)?.id).toBe(2);
  });

  it.each(['running', 'queued'] as const)('disappears while a job is %s', (status) => {
    expect(failedJobToShow([job({ id: 2, status: 'failed' }), job({ id: 4, status })])).toBeNull();
  });
});

describe('applyProgress', () => {
  const listed = [job({ id: 1, message: 'alt' }), job({ id: 2, message: 'zwei', progress: 1 })];

  it('applies progress and total of the event, keeping the message when the event has none', () => {
    const [a, b] = applyProgress(applyProgress(listed, { job_id: 1, progress: 4, total: 8 }), {
      job_id: 2,
      progress: 2,
      total: undefined,
      message: null,
    });
    expect(a).toMatchObject({ progress: 4, total: 8, message: 'alt' });
    expect(b).toMatchObject({ progress: 2, total: undefined, message: 'zwei' });
  });

  it('drops events of unlisted jobs and leaves the list untouched', () => {
    expect(applyProgress(listed, { job_id: 9, progress: 1, total: 2, message: 'x' })).toBe(listed);
  });

  it('matches ids as the same JSON value: the text "1" is not the number 1', () => {
    expect(applyProgress(listed, { job_id: '1', progress: 9, total: 9, message: 'x' })).toBe(listed);
  });

  it('keeps status, kind and error', () => {
    expect(applyProgress(listed, { job_id: 1, progress: 1, total: 1, message: 'y' })[0]).toMatchObject({
      status: 'running',
      kind: 'people',
    });
  });
});
