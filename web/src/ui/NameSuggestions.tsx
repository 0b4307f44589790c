// The suggestion list of known names for the page's name fields. The web view matches every
// option of a list against the field on each key, so with a club's thousands of persons the list
// holds only the names it would offer for the text of the field the user is in, at most a few
// dozen, and is drawn again only when that text or the persons change.
import { memo, useCallback, useMemo, useState, type SyntheticEvent } from 'react';
import type { Person } from '../api';

export const maxSuggestions = 50;

// What the web views offer for a text: every option while the field is empty, else those that
// start with it and then those that contain it, ignoring case. Of these the first `max` (those
// that start with the text first), in the persons' order.
export function suggestedPersons(persons: readonly Person[], lowerNames: readonly string[], text: string, max = maxSuggestions): Person[] {
  if (text === '') return persons.slice(0, max);
  const lower = text.toLowerCase();
  const starting: number[] = [];
  const containing: number[] = [];
  for (let i = 0; i < persons.length && starting.length < max; i++) {
    const name = lowerNames[i]!;
    if (name.startsWith(lower)) starting.push(i);
    else if (containing.length < max && name.includes(lower)) containing.push(i);
  }
  const picked = [...starting, ...containing.slice(0, max - starting.length)].sort((a, b) => a - b);
  return picked.map((i) => persons[i]!);
}

interface NameSuggestionsProps {
  id: string;
  persons: readonly Person[];
  // The text of the field the user is in.
  text: string;
}

export const NameSuggestions = memo(function NameSuggestions({ id, persons, text }: NameSuggestionsProps) {
  const lowerNames = useMemo(() => persons.map((p) => p.name.toLowerCase()), [persons]);
  const shown = useMemo(() => suggestedPersons(persons, lowerNames, text), [persons, lowerNames, text]);
  return (
    <datalist id={id}>
      {shown.map((p) => (
        <option key={p.id} value={p.name} />
      ))}
    </datalist>
  );
});

// The text of the field tied to the list `listId` that the user is in: spread `follow` on an
// element around the fields; it follows their focus and their typing.
export function useSuggestionText(listId: string) {
  const [text, setText] = useState('');
  const track = useCallback(
    (e: SyntheticEvent) => {
      const field = e.target;
      if (field instanceof HTMLInputElement && field.getAttribute('list') === listId) setText(field.value);
    },
    [listId],
  );
  const follow = useMemo(() => ({ onFocus: track, onChange: track }), [track]);
  return { text, follow };
}
