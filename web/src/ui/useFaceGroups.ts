// "Wer ist das?": the unnamed face groups of one shoot and what the user does with them (name a
// group, hide it, take a face out, load again), for the people page and the shoot page's panel.
// What the two do differently comes in as options. The handlers keep their identity for the
// component's life, so a memoised card is drawn again only when its own group or text changes.
import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import {
  assignGroup,
  fetchClusters,
  ignoreGroup,
  keyAfter,
  unclusterFace,
  unnamedGroups,
  withoutFace,
  type Cluster,
  type PersonRef,
} from '../api';
import { usePageData } from './usePageData';

export interface FaceGroupOptions {
  // The shoot whose groups are shown; none while no shoot is chosen.
  shootId: number | null;
  // A change of it loads the groups again (the page context's `tick`).
  tick: number;
  // A group left without faces by "✕" disappears ("drop") or stays with the count 0 ("keep").
  emptied: 'drop' | 'keep';
  // The toast after a group was hidden, or none.
  ignoredToast: string | null;
  toast: (msg: string) => void;
  // The person reference a typed name is sent as.
  personRef: (name: string) => PersonRef;
  // After a group was named and taken off the list: the trimmed name and the key of the group
  // that followed it, if any.
  onNamed: (group: Cluster, name: string, nextKey: string | null) => void;
  // Every answer of the shoot's clusters, for what the page reads of it besides the groups.
  onClusters?: (clusters: Cluster[]) => void;
}

const ignore = () => undefined;

export function useFaceGroups(options: FaceGroupOptions) {
  const { shootId, tick } = options;
  const [groups, setGroups] = useState<Cluster[]>([]);
  const [typed, setTyped] = useState<Record<string, string>>({});
  const latest = useRef({ options, groups, typed });
  useLayoutEffect(() => {
    latest.current = { options, groups, typed };
  });

  // An answer for a shoot that is no longer shown is dropped.
  const reload = usePageData(
    shootId === null ? null : () => fetchClusters(shootId),
    (clusters) => {
      if (latest.current.options.shootId !== shootId) return;
      setGroups(unnamedGroups(clusters));
      latest.current.options.onClusters?.(clusters);
    },
    [shootId, tick],
  );

  const onType = useCallback((key: string, text: string) => setTyped((map) => ({ ...map, [key]: text })), []);

  // Failed calls show nothing and leave the card as it was.
  const onName = useCallback((group: Cluster) => {
    const { options: opts, typed: names } = latest.current;
    const name = (names[group.key] ?? '').trim();
    const shoot = opts.shootId;
    if (name === '' || shoot === null || group.cluster_id === null) return;
    assignGroup(shoot, group.cluster_id, opts.personRef(name)).then(() => {
      const next = keyAfter(latest.current.groups, group.key);
      setGroups((list) => list.filter((g) => g.key !== group.key));
      opts.onNamed(group, name, next);
    }, ignore);
  }, []);

  const onIgnore = useCallback((group: Cluster) => {
    const { options: opts } = latest.current;
    const shoot = opts.shootId;
    if (shoot === null || group.cluster_id === null) return;
    ignoreGroup(shoot, group.cluster_id).then(() => {
      setGroups((list) => list.filter((g) => g.key !== group.key));
      if (opts.ignoredToast !== null) opts.toast(opts.ignoredToast);
    }, ignore);
  }, []);

  const onTakeOut = useCallback((group: Cluster, faceId: number) => {
    const { emptied } = latest.current.options;
    unclusterFace(faceId).then(() => setGroups((list) => withoutFace(list, group.key, faceId, emptied)), ignore);
  }, []);

  return { groups, typed, onType, onName, onIgnore, onTakeOut, reload };
}
