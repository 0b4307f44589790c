// Face groups, faces and person references, as the people page and the shoot page's naming
// panels share them: the calls and their rules.
import { apiPath } from './path';
import { readClusters, readPersons } from './records';
import { apiClient, done, readAnswer } from './request';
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

// The key of the group after the given one, or null when it is the last (or not listed).
export function keyAfter(groups: readonly Cluster[], key: string): string | null {
  const index = groups.findIndex((g) => g.key === key);
  return index < 0 ? null : (groups[index + 1]?.key ?? null);
}

// Takes one face out of a group. The people page drops a group left without faces; the shoot
// page's card stays until the next load.
export function withoutFace(groups: readonly Cluster[], key: string, faceId: number, empty: 'drop' | 'keep'): Cluster[] {
  const after = groups.map((g) => (g.key === key ? { ...g, faces: g.faces.filter((f) => f.id !== faceId), count: g.count - 1 } : g));
  return empty === 'drop' ? after.filter((g) => g.count > 0) : after;
}

export const fetchClusters = (shootId: number): Promise<Cluster[]> =>
  readAnswer(apiClient.get(apiPath`/api/shoots/${shootId}/clusters`), readClusters);

export const fetchPersons = (): Promise<Person[]> => readAnswer(apiClient.get('/api/persons'), readPersons);

// Names every face of a group.
export const assignGroup = (shootId: number, clusterId: number, ref: PersonRef) =>
  done(apiClient.post(apiPath`/api/shoots/${shootId}/clusters/${clusterId}/assign`, ref));

// Hides a group of people who are not to be named.
export const ignoreGroup = (shootId: number, clusterId: number) =>
  done(apiClient.post(apiPath`/api/shoots/${shootId}/clusters/${clusterId}/ignore`, {}));

// Takes a face out of its group.
export const unclusterFace = (faceId: number) => done(apiClient.post(apiPath`/api/faces/${faceId}/uncluster`, {}));

export const assignFace = (faceId: number, ref: PersonRef) => done(apiClient.post(apiPath`/api/faces/${faceId}/assign`, ref));

// Takes a person off a picture.
export const removePersonFromImage = (imageId: number, personId: number) =>
  done(apiClient.del(apiPath`/api/images/${imageId}/persons/${personId}`));
