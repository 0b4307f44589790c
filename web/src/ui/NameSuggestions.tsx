// The suggestion list of known names for the page's name fields: the name of every person, in
// the persons' order. It is memoised on the persons list, so typing in a field draws it (and the
// cards around it) no more: it is drawn again only when the persons change.
import { memo } from 'react';
import type { Person } from '../api';

const samePerson = (a: Person, b: Person) => a.id === b.id && a.name === b.name && a.number === b.number && a.team === b.team;

// The held list when a new answer holds the same persons, so that a reload (one per change
// signal) that brings nothing new draws neither the list nor what else depends on the persons.
export function keepSamePersons(held: Person[], next: Person[]): Person[] {
  return held.length === next.length && held.every((p, i) => samePerson(p, next[i]!)) ? held : next;
}

interface NameSuggestionsProps {
  id: string;
  persons: readonly Person[];
}

export const NameSuggestions = memo(function NameSuggestions({ id, persons }: NameSuggestionsProps) {
  return (
    <datalist id={id}>
      {persons.map((p) => (
        <option key={p.id} value={p.name} />
      ))}
    </datalist>
  );
});
