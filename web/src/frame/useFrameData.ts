// The frame's live data: the job list, the change counter and the latest shoots, kept up to
// date from the live connection. Job progress comes from the connection already batched (250 ms
// after the first progress not yet handed over, the latest of each job, all of a batch in one
// task, which React draws as one update) and applies only to jobs already listed. The job list
// and the latest shoots load one at a time each: a change signal (or a `refreshJobs`) while one
// is on its way only marks that one more follows it, so a flood of signals cannot pile up
// requests; a load that stays unanswered beyond the bound of `coalesce` no longer holds the next
// one back, and only the answer of the newest load is taken.
import { useCallback, useEffect, useState } from 'react';
import { connectEvents, isChangeSignal, fetchJobs, fetchShoots, type Job, type LiveEvent, type Shoot } from '../api';
import { useCoalesced } from '../ui';
import { applyProgress } from './jobView';

export const recentShootCount = 6;

export function useFrameData(running: boolean) {
  const [jobs, setJobs] = useState<Job[]>([]);
  const [tick, setTick] = useState(0);
  const [recent, setRecent] = useState<Shoot[]>([]);

  // Failed loads keep the previous list.
  const refreshJobs = useCoalesced(async () => {
    const list = await fetchJobs();
    return () => setJobs(list);
  });
  const loadRecent = useCoalesced(async () => {
    const list = (await fetchShoots()).slice(0, recentShootCount);
    return () => setRecent(list);
  });

  const onLiveEvent = useCallback(
    (event: LiveEvent) => {
      if (isChangeSignal(event)) {
        refreshJobs();
        setTick((t) => t + 1);
        loadRecent();
        return;
      }
      setJobs((list) => applyProgress(list, event));
    },
    [refreshJobs, loadRecent],
  );

  useEffect(() => {
    if (!running) return;
    refreshJobs();
    loadRecent();
    return connectEvents(onLiveEvent);
  }, [running, refreshJobs, loadRecent, onLiveEvent]);

  return { jobs, tick, recent, refreshJobs };
}
