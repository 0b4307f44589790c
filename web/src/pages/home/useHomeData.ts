// The home page's loads: the overview once, the shoot list on every change signal, and the
// picture count of the chosen folder. All of them fail silently.
import { useState } from 'react';
import { fetchOverview, fetchShoots, type OverviewInfo, type Shoot } from '../../api';
import { usePageData } from '../../ui';
import { fetchFolderCount } from './api';

export function useOverview(): OverviewInfo | null {
  const [overview, setOverview] = useState<OverviewInfo | null>(null);
  usePageData(fetchOverview, setOverview, []);
  return overview;
}

export function useShootList(tick: number) {
  const [shoots, setShoots] = useState<Shoot[]>([]);
  usePageData(fetchShoots, setShoots, [tick]);
  return [shoots, setShoots] as const;
}

// The count belongs to the folder it was asked for; a late answer for another folder is dropped.
export function useFolderCount(folder: string): number | null {
  const [answer, setAnswer] = useState<{ folder: string; count: number } | null>(null);
  usePageData(folder === '' ? null : () => fetchFolderCount(folder), (count) => setAnswer({ folder, count }), [folder]);
  return answer !== null && answer.folder === folder ? answer.count : null;
}
