import { act, fireEvent, render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Person } from '../api';
import { NameSuggestions, suggestedPersons, useSuggestionText } from './NameSuggestions';

const people = (...names: string[]): Person[] => names.map((name, i) => ({ id: i + 1, name, number: null, team: null }));
const namesOf = (list: Person[], text: string, max?: number) =>
  suggestedPersons(
    list,
    list.map((p) => p.name.toLowerCase()),
    text,
    max,
  ).map((p) => p.name);

describe('the names offered for a typed text', () => {
  const club = people('Mia Gerber', 'Lea Huber', 'Noah Meier', 'Mia Gerber', 'Emilia Roth', 'Nina Schmid');

  it.each([
    ['every name while nothing is typed', '', ['Mia Gerber', 'Lea Huber', 'Noah Meier', 'Mia Gerber', 'Emilia Roth', 'Nina Schmid']],
    [
      'those that start with it or contain it, ignoring case, in list order',
      'MI',
      ['Mia Gerber', 'Mia Gerber', 'Emilia Roth', 'Nina Schmid'],
    ],
    ['a blank counts as typed', 'noah ', ['Noah Meier']],
    ['blanks around it are not taken off, as the web view does not', ' mia', []],
    ['nothing for a text no name holds', 'xyz', []],
  ])('%s', (_, text, expected) => {
    expect(namesOf(club, text)).toEqual(expected);
  });

  it('keeps at most `max`, those that start with the text before those that only contain it, still in list order', () => {
    expect(namesOf(club, 'mi', 3)).toEqual(['Mia Gerber', 'Mia Gerber', 'Emilia Roth']);
    expect(namesOf(club, 'mi', 2)).toEqual(['Mia Gerber', 'Mia Gerber']);
    const many = people(...Array.from({ length: 500 }, (_, i) => `Spieler ${i}`), 'Spieler Letzter');
    expect(namesOf(many, '')).toHaveLength(50);
    expect(namesOf(many, 'letz')).toEqual(['Spieler Letzter']);
  });
});

function TwoFields({ persons }: { persons: Person[] }) {
  const { text, follow } = useSuggestionText('names');
  return (
    <div {...follow}>
      <input aria-label="eins" list="names" defaultValue="" />
      <input aria-label="zwei" list="names" defaultValue="Lea" />
      <input aria-label="anders" list="teams" defaultValue="Mia" />
      <NameSuggestions id="names" persons={persons} text={text} />
    </div>
  );
}

describe('the suggestion list of several fields', () => {
  it('follows the typing and the focus of the fields tied to it, and no other field', () => {
    const { container, getByLabelText } = render(<TwoFields persons={people('Mia Gerber', 'Lea Huber', 'Nina Schmid')} />);
    const offered = () => [...container.querySelectorAll('#names option')].map((o) => o.getAttribute('value'));
    expect(offered()).toEqual(['Mia Gerber', 'Lea Huber', 'Nina Schmid']);
    const one = getByLabelText('eins');
    act(() => one.focus());
    fireEvent.change(one, { target: { value: 'ni' } });
    expect(offered()).toEqual(['Nina Schmid']);
    act(() => getByLabelText('zwei').focus());
    expect(offered()).toEqual(['Lea Huber']);
    act(() => getByLabelText('anders').focus());
    expect(offered()).toEqual(['Lea Huber']);
  });
});
