// Backend jobs: the job list, the start of a job, the wait for its end, the early finish.
import { isRecord } from './loose';
import { apiPath, isPathId } from './path';
import { readJobList } from './records';
import { apiClient, done, readAnswer } from './request';
import type { Job } from './types';

export const jobPollMs = 800;

// The id of a job that a start answer named. Only `startJob` makes one, so a wait can only be
// for a job that was really started.
export type JobId = Job['id'] & { readonly startedJob: unique symbol };

const isJobId = (value: unknown): value is JobId => isPathId(value);

// The job id of an answer that starts a job, or null when the answer names none. Not for use
// beyond api/: a job id comes from a start (`startJob`).
export function readJobId(answer: unknown): JobId | null {
  return isRecord(answer) && isJobId(answer.job_id) ? answer.job_id : null;
}

// The job a start answer names; an answer that names none is a failed start, with `failure`
// as its text: nothing was started that could be waited for.
export async function startJob(answer: Promise<unknown>, failure: string): Promise<JobId> {
  const id = readJobId(await answer);
  if (id === null) throw new Error(failure);
  return id;
}

export function isJobEnded(job: Job): boolean {
  return job.status === 'done' || job.status === 'failed' || job.status === 'cancelled';
}

export const fetchJobs = (): Promise<Job[]> => readAnswer(apiClient.get('/api/jobs'), readJobList);

// Asks the backend to end the job early; its answer is not read.
export const finishJobNow = (id: Job['id']): Promise<void> => done(apiClient.post(apiPath`/api/jobs/${id}/finish`, {}));

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

// Polls the job list every 800 ms until the job has ended; a failing poll ends the wait.
export async function waitForJob(id: JobId, onUpdate?: (job: Job) => void): Promise<Job> {
  for (;;) {
    // A list the page cannot read lists no job: the wait goes on.
    const job = readJobList(await apiClient.get('/api/jobs'))?.find((j) => j.id === id);
    if (job) {
      onUpdate?.(job);
      if (isJobEnded(job)) return job;
    }
    await pause(jobPollMs);
  }
}
