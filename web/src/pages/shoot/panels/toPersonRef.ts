// The person reference that the naming calls send for a typed name.
import type { Person } from '../../../api';

export type PersonRef = { person_id: number } | { name: string };

// A known person whose name equals the trimmed text, letter case aside, is referred to by id;
// any other text by name. The persons' names are compared untrimmed, and the lower-casing is
// the locale-independent one, so the same text matches the same person everywhere.
export function toPersonRef(text: string, persons: readonly Person[]): PersonRef {
  const name = text.trim();
  const lower = name.toLowerCase();
  const known = persons.find((p) => p.name.toLowerCase() === lower);
  return known === undefined ? { name } : { person_id: known.id };
}
