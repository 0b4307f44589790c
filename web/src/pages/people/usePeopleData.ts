// The people page's loads: persons (with the avatar version), catalogs and shoots. Failed loads
// keep what is on screen; a reload asked for while one of its kind is on its way follows it.
import { useCallback, useState } from 'react';
import { fetchOverview, fetchPersons, fetchShoots, type Person, type Shoot } from '../../api';
import { usePageData } from '../../ui';

// Every reload of the persons raises the avatar version, so the avatars are fetched anew. The
// reloads on `tick` count through `tick` itself; the others through `bumps`.
export function usePersons(tick: number) {
  const [persons, setPersons] = useState<Person[]>([]);
  const [tickAtMount] = useState(tick);
  const [bumps, setBumps] = useState(0);
  const fetchAgain = usePageData(fetchPersons, setPersons, [tick]);
  const reloadPersons = useCallback(() => {
    setBumps((n) => n + 1);
    fetchAgain();
  }, [fetchAgain]);
  const avatarVersion = 1 + (tick - tickAtMount) + bumps;
  return { persons, avatarVersion, reloadPersons };
}

export function useCatalogs() {
  const [catalogs, setCatalogs] = useState<string[]>([]);
  usePageData(fetchOverview, (info) => setCatalogs(info.catalogs), []);
  return catalogs;
}

// The shoots; the first one of the first list that has any becomes the selected shoot.
export function useShoots(tick: number) {
  const [shoots, setShoots] = useState<Shoot[]>([]);
  const [selected, setSelected] = useState<number | null>(null);
  usePageData(
    fetchShoots,
    (list) => {
      setShoots(list);
      if (list.length > 0) setSelected((current) => current ?? list[0]!.id);
    },
    [tick],
  );
  return { shoots, selected, setSelected };
}
