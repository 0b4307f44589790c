import { fireEvent, render } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import type { Person } from '../api';
import { keepSamePersons, NameSuggestions } from './NameSuggestions';

const people = (count: number): Person[] =>
  Array.from({ length: count }, (_, i) => ({ id: i + 1, name: `Anna Muster${i + 1}`, number: null, team: null }));

// Two name fields tied to one list, as the group cards are; what is typed is the form's state.
function Form({ persons }: { persons: Person[] }) {
  const [typed, setTyped] = useState({ one: '', two: '' });
  return (
    <div>
      <input aria-label="eins" list="names" value={typed.one} onChange={(e) => setTyped({ ...typed, one: e.target.value })} />
      <input aria-label="zwei" list="names" value={typed.two} onChange={(e) => setTyped({ ...typed, two: e.target.value })} />
      <NameSuggestions id="names" persons={persons} />
    </div>
  );
}

const offered = (container: HTMLElement) => [...container.querySelectorAll('#names option')].map((o) => o.getAttribute('value'));

describe('the suggestion list of the name fields', () => {
  it('holds the name of every person in list order, 2,000 of them with nothing typed', () => {
    const persons = people(2000);
    const { container } = render(<Form persons={persons} />);
    expect(offered(container)).toEqual(persons.map((p) => p.name));
  });

  it('still holds every name after typing, and typing does not draw the list again', () => {
    const persons = [
      { id: 4, name: 'Mia Gerber', number: null, team: null },
      { id: 5, name: 'Lea Huber', number: '7', team: 'Zug' },
      { id: 6, name: 'Nina Schmid', number: null, team: null },
    ];
    const { container, getByLabelText } = render(<Form persons={persons} />);
    const changes: MutationRecord[] = [];
    const watch = new MutationObserver((records) => changes.push(...records));
    watch.observe(container.querySelector('#names')!, { subtree: true, childList: true, attributes: true });
    fireEvent.change(getByLabelText('eins'), { target: { value: 'Nin' } });
    fireEvent.change(getByLabelText('zwei'), { target: { value: 'Lea Huber' } });
    changes.push(...watch.takeRecords());
    expect(offered(container)).toEqual(['Mia Gerber', 'Lea Huber', 'Nina Schmid']);
    expect(changes).toEqual([]);
  });
});

describe('a new answer of the persons', () => {
  const held = [
    { id: 1, name: 'Mia Gerber', number: '7', team: 'Zug' },
    { id: 2, name: 'Lea Huber', number: null, team: null },
  ];
  it.each([
    ['the same persons', [{ ...held[0]! }, { ...held[1]! }], true],
    ['another name', [{ ...held[0]!, name: 'Mia Meier' }, held[1]!], false],
    ['another number', [{ ...held[0]!, number: '8' }, held[1]!], false],
    ['another team', [held[0]!, { ...held[1]!, team: 'Aarau' }], false],
    ['another order', [held[1]!, held[0]!], false],
    ['one person less', [held[0]!], false],
  ])('with %s keeps the held list: %s', (_, next, kept) => {
    expect(keepSamePersons(held, next) === held).toBe(kept);
  });
});
