// The suggestion list of known names for the page's name fields: the name of every person, in
// the persons' order. It is memoised on the persons list, so typing in a field draws it (and the
// cards around it) no more: it is drawn again only when the persons change.
import { memo } from 'react';
import type { Person } from '../api';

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
