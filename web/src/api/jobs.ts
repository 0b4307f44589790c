// Waiting for a backend job: poll the job list every 800 ms until the job has ended.
import { readJobList } from './records';
import { apiClient } from './request';
import type { Job } from './types';

export const jobPollMs = 800;

export function isJobEnded(job: Job): boolean {
  return job.status === 'done' || job.status === 'failed' || job.status === 'cancelled';
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export async function waitForJob(id: Job['id'], onUpdate?: (job: Job) => void): Promise<Job> {
  for (;;) {
    const job = readJobList(await apiClient.get<unknown>('/api/jobs'))?.find((j) => j.id === id);
    if (job) {
      onUpdate?.(job);
      if (isJobEnded(job)) return job;
    }
    await pause(jobPollMs);
  }
}
