// What the sidebar derives from the job list, and how live progress is applied to it.
import type { Job, JobProgress } from '../api';

export const isActive = (job: Job) => job.status === 'running' || job.status === 'queued';

export function activeJobs(jobs: Job[]): Job[] {
  return jobs.filter(isActive);
}

// The job the failure indicator points at: only while nothing runs.
export function failedJobToShow(jobs: Job[]): Job | null {
  if (jobs.some(isActive)) return null;
  return jobs.find((job) => job.status === 'failed') ?? null;
}

export function jobMessage(job: Job): string {
  return typeof job.message === 'string' && job.message !== '' ? job.message : 'Arbeite …';
}

export function jobBarWidth(job: Job): string {
  if (typeof job.total !== 'number' || job.total === 0) return '5%';
  const progress = typeof job.progress === 'number' ? job.progress : 0;
  return `${Math.round((100 * progress) / job.total)}%`;
}

// Applies a job's progress to the listed job; the progress of an unlisted job changes nothing
// (the list stays the same object). A progress without message keeps the job's message.
export function applyProgress(jobs: Job[], event: JobProgress): Job[] {
  if (!jobs.some((job) => job.id === event.job_id)) return jobs;
  return jobs.map((job) => {
    if (job.id !== event.job_id) return job;
    const message = event.message === undefined || event.message === null ? job.message : event.message;
    return { ...job, progress: event.progress, total: event.total, message };
  });
}
