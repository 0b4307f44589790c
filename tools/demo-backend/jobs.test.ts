// The demo's job runner: a job ended by a test stays ended, also when it was still queued.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createJobRunner } from './jobs.js';

afterEach(() => {
  vi.useRealTimers();
});

describe('the job runner', () => {
  it.each(['queued', 'running'])('keeps a job that was ended while %s ended', (when) => {
    vi.useFakeTimers();
    const state = { next: { job: 1 }, jobs: [] };
    const runner = createJobRunner({ getState: () => state, emit: () => undefined, signal: () => undefined, stepMs: 10 });
    runner.script([{ kind: 'people', hold: true }]);
    const job = runner.start({ kind: 'people', total: 3 });
    if (when === 'running') vi.advanceTimersByTime(15);
    expect(job.status).toBe(when);
    expect(runner.finish(job.id, 'failed', 'kaputt')).toBe(true);
    vi.advanceTimersByTime(1000);
    expect(job).toMatchObject({ status: 'failed', error: 'kaputt' });
    runner.stopAll();
  });
});
