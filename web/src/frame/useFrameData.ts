// The frame's live data: the job list, the change counter and the latest shoots, kept up to
// date from the live connection. Progress is applied in batches 250 ms after the first
// unapplied event, and only to jobs already listed. The job list and the latest shoots load
// one at a time each: a change signal (or a `refreshJobs`) while one is on its way only marks
// that one more follows it, so a flood of signals cannot pile up requests, and answers arrive
// in the order they were asked for, the newest last.
import { useCallback, useEffect, useRef, useState } from 'react';
import { connectEvents, isChangeSignal, fetchJobs, fetchShoots, type Job, type JobProgress, type LiveEvent, type Shoot } from '../api';
import { useCoalesced } from '../ui';
import { applyProgress } from './jobView';

export const progressBatchMs = 250;
export const recentShootCount = 6;

export function useFrameData(running: boolean) {
  const [jobs, setJobs] = useState<Job[]>([]);
  const [tick, setTick] = useState(0);
  const [recent, setRecent] = useState<Shoot[]>([]);
  const pending = useRef(new Map<unknown, JobProgress>());
  const flushTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // Failed loads keep the previous list.
  const refreshJobs = useCoalesced(async () => setJobs(await fetchJobs()));
  const loadRecent = useCoalesced(async () => setRecent((await fetchShoots()).slice(0, recentShootCount)));

  const flush = useCallback(() => {
    const batch = pending.current;
    pending.current = new Map();
    flushTimer.current = null;
    setJobs((list) => applyProgress(list, batch));
  }, []);

  const onLiveEvent = useCallback(
    (event: LiveEvent) => {
      if (isChangeSignal(event)) {
        refreshJobs();
        setTick((t) => t + 1);
        loadRecent();
        return;
      }
      pending.current.set(event.job_id, event);
      if (flushTimer.current === null) flushTimer.current = setTimeout(flush, progressBatchMs);
    },
    [refreshJobs, loadRecent, flush],
  );

  useEffect(() => {
    if (!running) return;
    refreshJobs();
    loadRecent();
    const stop = connectEvents(onLiveEvent);
    return () => {
      stop();
      if (flushTimer.current !== null) clearTimeout(flushTimer.current);
      flushTimer.current = null;
      pending.current = new Map();
    };
  }, [running, refreshJobs, loadRecent, onLiveEvent]);

  return { jobs, tick, recent, refreshJobs };
}
