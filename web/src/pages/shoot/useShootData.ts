// The shoot page's data: the shoot and its pictures (reload), the poll while its job runs, the
// teams of the overview and the keyword names. Failed loads change nothing and show nothing; an
// answer equal to what the page holds keeps the held value, so it redraws nothing.
import { useCallback, useEffect, useRef, useState } from 'react';
import { apiClient, apiPath, readOverview, readPictures, readShoot, type KeywordLists, type Shoot, type ShootImage } from '../../api';
import { usePageData } from '../../ui';
import { keepUnchanged } from './shootView';

export const picturePollMs = 2500;

const sameNames = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((name, i) => name === b[i]);

export function useShootData(id: number, tick: number) {
  const [shoot, setShoot] = useState<Shoot | null>(null);
  const [pictures, setPictures] = useState<ShootImage[]>([]);
  const [keywordNames, setKeywordNames] = useState<string[]>([]);
  // What the page holds, so that an equal answer sets no state at all (a state set to its own
  // value can still cost the page a render).
  const held = useRef({ pictures, keywordNames });
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  // Read when the page is built, on every change signal and after every picture answer.
  const loadKeywordNames = useCallback(() => {
    apiClient.get<KeywordLists>('/api/keywords').then(
      (value) => {
        if (!alive.current || !Array.isArray(value?.keywords)) return;
        const names = value.keywords.map((k) => k?.name).filter((name): name is string => typeof name === 'string');
        if (sameNames(held.current.keywordNames, names)) return;
        held.current.keywordNames = names;
        setKeywordNames(names);
      },
      () => undefined,
    );
  }, []);

  const loadPictures = useCallback(() => {
    apiClient.get<unknown>(apiPath`/api/shoots/${id}/images`).then(
      (value) => {
        const list = readPictures(value);
        if (list === null || !alive.current) return;
        const next = keepUnchanged(held.current.pictures, list);
        if (next !== held.current.pictures) {
          held.current.pictures = next;
          setPictures(next);
        }
        loadKeywordNames();
      },
      () => undefined,
    );
  }, [id, loadKeywordNames]);

  const reload = useCallback(() => {
    apiClient.get<unknown>(apiPath`/api/shoots/${id}`).then(
      (value) => {
        const read = readShoot(value);
        if (alive.current && read !== null) setShoot(read);
      },
      () => undefined,
    );
    loadPictures();
  }, [id, loadPictures]);

  useEffect(() => {
    reload();
    loadKeywordNames();
  }, [reload, loadKeywordNames, tick]);

  return { shoot, pictures, keywordNames, reload, loadPictures };
}

// While the followed job runs, the pictures are fetched every 2500 ms, the first time 2500 ms
// after the job became active.
export function usePicturePoll(active: boolean, loadPictures: () => void) {
  useEffect(() => {
    if (!active) return;
    const timer = setInterval(loadPictures, picturePollMs);
    return () => clearInterval(timer);
  }, [active, loadPictures]);
}

export function useTeams(): string[] {
  const [teams, setTeams] = useState<string[]>([]);
  usePageData(
    () => apiClient.get<unknown>('/api/overview'),
    readOverview,
    (overview) => setTeams(overview.teams),
    [],
  );
  return teams;
}
