// The shoot page's data: the shoot and its pictures (reload), the poll while its job runs, the
// teams of the overview and the keyword names. Failed loads change nothing and show nothing.
import { useCallback, useEffect, useRef, useState } from 'react';
import { apiClient, apiPath, readOverview, readPictures, readShoot, type KeywordLists, type Shoot, type ShootImage } from '../../api';
import { keepUnchanged } from './shootView';

export const picturePollMs = 2500;

export function useShootData(id: number, tick: number) {
  const [shoot, setShoot] = useState<Shoot | null>(null);
  const [pictures, setPictures] = useState<ShootImage[]>([]);
  const [picturesVersion, setPicturesVersion] = useState(0);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  const loadPictures = useCallback(() => {
    apiClient.get<unknown>(apiPath`/api/shoots/${id}/images`).then(
      (value) => {
        const list = readPictures(value);
        if (list === null || !alive.current) return;
        setPictures((previous) => keepUnchanged(previous, list));
        setPicturesVersion((v) => v + 1);
      },
      () => undefined,
    );
  }, [id]);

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
  }, [reload, tick]);

  return { shoot, pictures, picturesVersion, reload, loadPictures };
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
  useEffect(() => {
    let gone = false;
    apiClient.get<unknown>('/api/overview').then(
      (value) => {
        const overview = readOverview(value);
        if (!gone && overview !== null) setTeams(overview.teams);
      },
      () => undefined,
    );
    return () => {
      gone = true;
    };
  }, []);
  return teams;
}

// Read when the page is built, on every change signal and after every new picture answer.
export function useKeywordNames(tick: number, picturesVersion: number): string[] {
  const [names, setNames] = useState<string[]>([]);
  useEffect(() => {
    let gone = false;
    apiClient.get<KeywordLists>('/api/keywords').then(
      (value) => {
        if (gone || !Array.isArray(value?.keywords)) return;
        setNames(value.keywords.map((k) => k?.name).filter((name): name is string => typeof name === 'string'));
      },
      () => undefined,
    );
    return () => {
      gone = true;
    };
  }, [tick, picturesVersion]);
  return names;
}
