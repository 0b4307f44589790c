import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createProgressBatcher, progressBatchMs } from './progressBatch';
import type { JobProgress } from './types';

let batches: JobProgress[][];
let batcher: ReturnType<typeof createProgressBatcher>;

beforeEach(() => {
  vi.useFakeTimers();
  batches = [];
  batcher = createProgressBatcher((batch) => batches.push(batch));
});
afterEach(() => vi.useRealTimers());

describe('progress batches', () => {
  it('hands on the latest of each job 250 ms after the first event, in the order the jobs came', () => {
    batcher.add({ job_id: 1, progress: 1, total: 9, message: 'eins' });
    vi.advanceTimersByTime(100);
    batcher.add({ job_id: 'b', progress: 1, total: 2, message: 'B' });
    batcher.add({ job_id: 1, progress: 2, total: 9, message: 'zwei' });
    vi.advanceTimersByTime(progressBatchMs - 101);
    expect(batches).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(batches).toEqual([
      [
        { job_id: 1, progress: 2, total: 9, message: 'zwei' },
        { job_id: 'b', progress: 1, total: 2, message: 'B' },
      ],
    ]);
    // the next event starts the next batch, counted from itself
    vi.advanceTimersByTime(1000);
    batcher.add({ job_id: 1, progress: 3, total: 9 });
    vi.advanceTimersByTime(progressBatchMs - 1);
    expect(batches).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(batches[1]).toEqual([{ job_id: 1, progress: 3, total: 9 }]);
  });

  // Message of an earlier and of a later event of the same job in one batch.
  it.each([
    ['eins', undefined, 'eins'],
    ['eins', null, 'eins'],
    ['eins', '', ''],
    ['eins', 'zwei', 'zwei'],
    [undefined, undefined, undefined],
    [null, undefined, null],
  ])('message %j, then %j: the batch carries %j', (earlier, later, carried) => {
    batcher.add({ job_id: 7, progress: 1, total: 3, message: earlier });
    batcher.add({ job_id: 7, progress: 2, total: 3, message: later });
    vi.advanceTimersByTime(progressBatchMs);
    expect(batches).toEqual([[{ job_id: 7, progress: 2, total: 3, message: carried }]]);
  });

  it('keeps the text "7" and the number 7 apart', () => {
    batcher.add({ job_id: 7, progress: 1, message: 'Zahl' });
    batcher.add({ job_id: '7', progress: 2 });
    vi.advanceTimersByTime(progressBatchMs);
    expect(batches[0]!.map((e) => [e.job_id, e.message])).toEqual([
      [7, 'Zahl'],
      ['7', undefined],
    ]);
  });

  it('drops what is pending when stopped', () => {
    batcher.add({ job_id: 1, progress: 1 });
    batcher.stop();
    vi.advanceTimersByTime(10 * progressBatchMs);
    expect(batches).toEqual([]);
  });
});
