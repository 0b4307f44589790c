// The frame's live data: the job list, the change counter and the latest shoots, kept up to
// date from the live connection. Progress is applied in batches 250 ms after the first
// unapplied event, and only to jobs already listed.
import { useCallback, useEffect, useRef, useState } from 'react';
import { apiClient, connectEvents, readJobList, readShootList, type Job, type JobProgress, type LiveEvent, type Shoot } from '../api';
import { applyProgress } from './jobView';

export const progressBatchMs = 250;
export const recentShootCount = 6;

export function useFrameData(running: boolean) {
  const [jobs, setJobs] = useState<Job[]>([]);
  const [tick, setTick] = useState(0);
  const [recent, setRecent] = useState<Shoot[]>([]);
  const pending = useRef(new Map<unknown, JobProgress>());
  const flushTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const refreshJobs = useCallback(() => {
    apiClient.get<unknown>('/api/jobs').then(
      (value) => {
        const list = readJobList(value);
        if (list) setJobs(list);
      },
      () => undefined,
    );
  }, []);

  const loadRecent = useCallback(() => {
    apiClient.get<unknown>('/api/shoots').then(
      (value) => {
        const list = readShootList(value);
        if (list) setRecent(list.slice(0, recentShootCount));
      },
      () => undefined,
    );
  }, []);

  const flush = useCallback(() => {
    const batch = pending.current;
    pending.current = new Map();
    flushTimer.current = null;
    setJobs((list) => applyProgress(list, batch));
  }, []);

  const onLiveEvent = useCallback(
    (event: LiveEvent) => {
      if (event === null || typeof event !== 'object' || Array.isArray(event)) return;
      if (event.message === 'status') {
        refreshJobs();
        setTick((t) => t + 1);
        loadRecent();
        return;
      }
      const progress = event as JobProgress;
      pending.current.set(progress.job_id, progress);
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
