// The calls about shoots that several screens make: the shoot list, the overview, and the
// people recognition of one shoot.
import { startJob, type JobId } from './jobs';
import { apiPath } from './path';
import { readOverview, readShootList } from './records';
import { apiClient, readAnswer } from './request';
import type { OverviewInfo, Shoot } from './types';

export const fetchShoots = (): Promise<Shoot[]> => readAnswer(apiClient.get('/api/shoots'), readShootList);

export const fetchOverview = (): Promise<OverviewInfo> => readAnswer(apiClient.get('/api/overview'), readOverview);

// What a failed recognition shows when its job says nothing (the shoot page's failure line
// speaks of the same recognition); also a start that names no job.
export const recognitionFailed = 'Erkennung fehlgeschlagen';

// Runs the people recognition of the shoot again, as a job.
export const runPeopleRecognition = (shootId: number): Promise<JobId> =>
  startJob(apiClient.post(apiPath`/api/shoots/${shootId}/run/people`, {}), recognitionFailed);
