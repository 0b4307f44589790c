// Job progress handed on in batches: the first progress not yet handed on starts a timer, and
// when it fires the latest progress of each job goes out at once, in the order in which the
// jobs first came. A progress without message keeps the message that an earlier progress of
// the same job in the batch carried, so that a message is never lost to a later bare count.
import type { JobProgress } from './types';

export const progressBatchMs = 250;

export interface ProgressBatcher {
  add(event: JobProgress): void;
  // Drops what is pending and the timer.
  stop(): void;
}

const hasMessage = (event: JobProgress) => event.message !== undefined && event.message !== null;

export function createProgressBatcher(deliver: (batch: JobProgress[]) => void): ProgressBatcher {
  let pending = new Map<JobProgress['job_id'], JobProgress>();
  let timer: ReturnType<typeof setTimeout> | undefined;

  const flush = () => {
    timer = undefined;
    const batch = [...pending.values()];
    pending = new Map();
    deliver(batch);
  };

  return {
    add(event) {
      const earlier = pending.get(event.job_id);
      pending.set(event.job_id, earlier !== undefined && !hasMessage(event) ? { ...event, message: earlier.message } : event);
      timer ??= setTimeout(flush, progressBatchMs);
    },
    stop() {
      clearTimeout(timer);
      timer = undefined;
      pending = new Map();
    },
  };
}
