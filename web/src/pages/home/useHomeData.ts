// The home page's loads: the overview once, the shoot list on every change signal, and the
// picture count of the chosen folder. All of them fail silently.
import { useEffect, useState } from 'react';
import { apiClient, readOverview, readShootList, type OverviewInfo, type Shoot } from '../../api';
import { importInfoPath, readCount } from './homeView';

export function useOverview(): OverviewInfo | null {
  const [overview, setOverview] = useState<OverviewInfo | null>(null);
  useEffect(() => {
    let gone = false;
    apiClient.get<unknown>('/api/overview').then(
      (value) => {
        const read = readOverview(value);
        if (!gone && read !== null) setOverview(read);
      },
      () => undefined,
    );
    return () => {
      gone = true;
    };
  }, []);
  return overview;
}

export function useShootList(tick: number) {
  const [shoots, setShoots] = useState<Shoot[]>([]);
  useEffect(() => {
    let gone = false;
    apiClient.get<unknown>('/api/shoots').then(
      (value) => {
        const list = readShootList(value);
        if (!gone && list !== null) setShoots(list);
      },
      () => undefined,
    );
    return () => {
      gone = true;
    };
  }, [tick]);
  return [shoots, setShoots] as const;
}

// The count belongs to the folder it was asked for; a late answer for another folder is dropped.
export function useFolderCount(folder: string): number | null {
  const [answer, setAnswer] = useState<{ folder: string; count: number } | null>(null);
  useEffect(() => {
    if (folder === '') return;
    let gone = false;
    apiClient.get<unknown>(importInfoPath(folder)).then(
      (value) => {
        const count = readCount(value);
        if (!gone && count !== null) setAnswer({ folder, count });
      },
      () => undefined,
    );
    return () => {
      gone = true;
    };
  }, [folder]);
  return answer !== null && answer.folder === folder ? answer.count : null;
}
