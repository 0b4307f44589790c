// The backend's picture search for one keyword, from the start of its job to the reloaded list.
import { waitForJob } from '../../../api';
import { fetchShootKeywords, startKeywordSearch, type ShootKeyword } from './api';
import { searchFailure, sortShootKeywords } from './keywords';

export const loadShootKeywords = async (shootId: number): Promise<ShootKeyword[]> => sortShootKeywords(await fetchShootKeywords(shootId));

export interface SearchOutcome {
  // The shoot's keywords after the search, sorted.
  list: ShootKeyword[];
  // The searched keyword's new record when the search left suggestions to review.
  found: ShootKeyword | null;
}

// Fails with the text to show: a call's error, "Suche fehlgeschlagen" for a start that names no
// job, or the last error line of a job that did not end with "done".
export async function searchKeyword(shootId: number, keyword: ShootKeyword, refreshJobs: () => void): Promise<SearchOutcome> {
  const jobId = await startKeywordSearch(shootId, keyword.id);
  refreshJobs();
  const job = await waitForJob(jobId);
  if (job.status !== 'done') throw new Error(searchFailure(job));
  const list = await loadShootKeywords(shootId);
  const again = list.find((k) => k.id === keyword.id);
  return { list, found: again !== undefined && again.suggested > 0 ? again : null };
}
