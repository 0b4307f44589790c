// The rules for face groups and person references that the people page and the shoot page's
// naming panels share.
import type { Cluster, Person } from './types';

export type PersonRef = { person_id: number } | { name: string; team?: string };

// A known person whose name equals the trimmed text, letter case aside, is referred to by id;
// any other text by name, in the given team when one is given (a new person). The persons'
// names are compared untrimmed, and the lower-casing is the locale-independent one, so the
// same text matches the same person everywhere.
export function personRef(text: string, persons: readonly Person[], team = ''): PersonRef {
  const name = text.trim();
  const lower = name.toLowerCase();
  const known = persons.find((p) => p.name.toLowerCase() === lower);
  if (known) return { person_id: known.id };
  const newTeam = team.trim();
  return newTeam === '' ? { name } : { name, team: newTeam };
}

// Unnamed groups of their own: no person (null, missing or 0) and a cluster id; the bucket of
// single faces ("unknown", without a cluster) and the named groups are left out.
export function unnamedGroups(clusters: readonly Cluster[]): Cluster[] {
  return clusters.filter((c) => !c.person_id && c.cluster_id !== null && c.cluster_id !== undefined);
}

// Takes one face out of a group. The people page drops a group left without faces; the shoot
// page's card stays until the next load.
export function withoutFace(groups: readonly Cluster[], key: string, faceId: number, empty: 'drop' | 'keep'): Cluster[] {
  const after = groups.map((g) => (g.key === key ? { ...g, faces: g.faces.filter((f) => f.id !== faceId), count: g.count - 1 } : g));
  return empty === 'drop' ? after.filter((g) => g.count > 0) : after;
}
