// The shoot page's data: the shoot and its pictures (reload), the poll while its job runs, the
// teams of the overview and the keyword names. Failed loads change nothing and show nothing; an
// answer equal to what the page holds keeps the held value, so it redraws nothing. Each kind of
// load runs one at a time: what asks for one while it is on its way only marks that one more
// follows, so a flood of change signals cannot pile up requests.
import { useCallback, useEffect, useRef, useState } from 'react';
import { fetchOverview, type Shoot } from '../../api';
import { useCoalesced, usePageData } from '../../ui';
import { fetchKeywordLists, fetchPictures, fetchShoot } from './api';
import { summarize, type PictureData } from './shootView';

export const picturePollMs = 2500;

const sameNames = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((name, i) => name === b[i]);

const noPictures: PictureData = { pictures: [], summary: summarize([]) };

export function useShootData(id: number, tick: number) {
  const [shoot, setShoot] = useState<Shoot | null>(null);
  const [pictureData, setPictureData] = useState<PictureData>(noPictures);
  const [keywordNames, setKeywordNames] = useState<string[]>([]);
  // What the page holds, so that an equal answer sets no state at all (a state set to its own
  // value can still cost the page a render).
  const held = useRef({ pictures: pictureData.pictures, keywordNames });
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  const loadKeywordNames = useCoalesced(async () => {
    const { names } = await fetchKeywordLists();
    if (!alive.current || sameNames(held.current.keywordNames, names)) return;
    held.current.keywordNames = names;
    setKeywordNames(names);
  });

  // The keyword names are read again after every load of the pictures (the poll's included),
  // and so once per reload.
  const loadPictures = useCoalesced(async () => {
    try {
      const next = await fetchPictures(id, held.current.pictures);
      if (!alive.current) return;
      if (next.pictures !== held.current.pictures) {
        held.current.pictures = next.pictures;
        setPictureData(next);
      }
    } finally {
      if (alive.current) loadKeywordNames();
    }
  });

  const loadShoot = useCoalesced(async () => {
    const read = await fetchShoot(id);
    if (alive.current) setShoot(read);
  });

  const reload = useCallback(() => {
    loadShoot();
    loadPictures();
  }, [loadShoot, loadPictures]);

  useEffect(() => {
    reload();
  }, [reload, tick]);

  return { shoot, pictures: pictureData.pictures, summary: pictureData.summary, keywordNames, reload, loadPictures };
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
  usePageData(fetchOverview, (overview) => setTeams(overview.teams), []);
  return teams;
}
