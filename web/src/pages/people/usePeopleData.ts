// The people page's loads: persons (with the avatar version), catalogs, shoots and the face
// groups of the selected shoot. Failed loads keep what is on screen.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  apiClient,
  apiPath,
  readClusters,
  readOverview,
  readPersons,
  readShootList,
  unnamedGroups,
  type Cluster,
  type Person,
  type Shoot,
} from '../../api';
import { usePageData } from '../../ui';
import { singleFacesOf } from './people';

const ignore = () => undefined;

// Every reload of the persons raises the avatar version, so the avatars are fetched anew. The
// reloads on `tick` count through `tick` itself; the others through `bumps`.
export function usePersons(tick: number) {
  const [persons, setPersons] = useState<Person[]>([]);
  const [tickAtMount] = useState(tick);
  const [bumps, setBumps] = useState(0);
  const fetchPersons = useCallback(() => {
    apiClient.get<unknown>('/api/persons').then((answer) => {
      const list = readPersons(answer);
      if (list) setPersons(list);
    }, ignore);
  }, []);
  const reloadPersons = useCallback(() => {
    setBumps((n) => n + 1);
    fetchPersons();
  }, [fetchPersons]);
  useEffect(() => fetchPersons(), [tick, fetchPersons]);
  const avatarVersion = 1 + (tick - tickAtMount) + bumps;
  return { persons, avatarVersion, reloadPersons };
}

export function useCatalogs() {
  const [catalogs, setCatalogs] = useState<string[]>([]);
  usePageData(
    () => apiClient.get<unknown>('/api/overview'),
    readOverview,
    (info) => setCatalogs(info.catalogs),
    [],
  );
  return catalogs;
}

// The shoots; the first one of the first list that has any becomes the selected shoot.
export function useShoots(tick: number) {
  const [shoots, setShoots] = useState<Shoot[]>([]);
  const [selected, setSelected] = useState<number | null>(null);
  usePageData(
    () => apiClient.get<unknown>('/api/shoots'),
    readShootList,
    (list) => {
      setShoots(list);
      if (list.length > 0) setSelected((current) => current ?? list[0]!.id);
    },
    [tick],
  );
  return { shoots, selected, setSelected };
}

// Groups and single faces of the selected shoot. An answer for a shoot that is no longer
// selected is dropped, so the screen always shows the selected shoot's groups.
export function useGroups(selected: number | null, tick: number) {
  const [groups, setGroups] = useState<Cluster[]>([]);
  const [singles, setSingles] = useState<{ id: number }[]>([]);
  const selectedRef = useRef(selected);
  useEffect(() => {
    selectedRef.current = selected;
  }, [selected]);

  const loadGroups = useCallback(async (shootId: number) => {
    const clusters = readClusters(await apiClient.get<unknown>(apiPath`/api/shoots/${shootId}/clusters`));
    if (!clusters || selectedRef.current !== shootId) return;
    setGroups(unnamedGroups(clusters));
    setSingles(singleFacesOf(clusters));
  }, []);

  useEffect(() => {
    if (selected !== null) loadGroups(selected).catch(ignore);
  }, [selected, tick, loadGroups]);

  return { groups, setGroups, singles, setSingles, loadGroups };
}
