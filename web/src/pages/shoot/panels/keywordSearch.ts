// The backend's picture search for one keyword, from the start of its job to the reloaded list.
import { apiClient, apiPath, waitForJob } from '../../../api';
import { readShootKeywords, searchFailure, sortShootKeywords, type ShootKeyword } from './keywords';

export async function loadShootKeywords(shootId: number): Promise<ShootKeyword[]> {
  const list = readShootKeywords(await apiClient.get<unknown>(apiPath`/api/shoots/${shootId}/keywords`));
  if (list === null) throw new Error('Stichwörter nicht lesbar');
  return sortShootKeywords(list);
}

export interface SearchOutcome {
  // The shoot's keywords after the search, sorted.
  list: ShootKeyword[];
  // The searched keyword's new record when the search left suggestions to review.
  found: ShootKeyword | null;
}

// Fails with the text to show: a call's error, or the last error line of a job that did not
// end with "done".
export async function searchKeyword(shootId: number, keyword: ShootKeyword, refreshJobs: () => void): Promise<SearchOutcome> {
  const { job_id } = await apiClient.post<{ job_id: number | string }>(apiPath`/api/shoots/${shootId}/keywords/${keyword.id}/suggest`, {});
  refreshJobs();
  const job = await waitForJob(job_id);
  if (job.status !== 'done') throw new Error(searchFailure(job));
  const list = await loadShootKeywords(shootId);
  const again = list.find((k) => k.id === keyword.id);
  return { list, found: again !== undefined && again.suggested > 0 ? again : null };
}
