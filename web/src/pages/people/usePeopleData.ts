// The people page's loads: persons (with the avatar version), catalogs and shoots. Failed loads
// keep what is on screen; a reload asked for while one of its kind is on its way follows it.
import { useCallback, useState } from 'react';
import { fetchOverview, fetchPersons, fetchShoots, type Person, type Shoot } from '../../api';
import { keepSamePersons, usePageData } from '../../ui';

// Every GET of the persons raises the avatar version as it is sent, so the avatars are fetched
// anew. A reload asked for while one is on its way is folded into the one that follows it, and
// raises nothing of its own: a flood of change signals costs one avatar round per GET.
export function usePersons(tick: number) {
  const [persons, setPersons] = useState<Person[]>([]);
  const [avatarVersion, setAvatarVersion] = useState(0);
  const load = useCallback(() => {
    setAvatarVersion((v) => v + 1);
    return fetchPersons();
  }, []);
  const reloadPersons = usePageData(load, (next) => setPersons((held) => keepSamePersons(held, next)), [tick]);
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
