import { describe, expect, it } from 'vitest';
import type { Person } from './types';
import { personRef } from './faces';

const person = (id: number, name: string): Person => ({ id, name, number: null, team: null });
const persons = [person(1, 'Mia Gerber'), person(2, 'Élodie Roux'), person(3, 'mia gerber'), person(4, 'Lea Huber ')];

describe('the person reference of a typed name', () => {
  it.each([
    ['the exact name', 'Mia Gerber', { person_id: 1 }],
    ['another letter case and blanks around it; the first match in list order', '  MIA GERBER\t', { person_id: 1 }],
    ['letters beyond ASCII in another case', 'ÉLODIE ROUX', { person_id: 2 }],
    ['a known name with a blank the typed text lacks', 'Lea Huber', { name: 'Lea Huber' }],
    ['a name nobody has, trimmed', '  Nina Schmid ', { name: 'Nina Schmid' }],
    ['a name that only contains a known one', 'Mia', { name: 'Mia' }],
  ])('%s', (_, text, ref) => {
    expect(personRef(text, persons)).toEqual(ref);
  });

  it('lower-cases without the locale: a dotted capital I matches its own lower-case form only', () => {
    const list = [person(7, 'i̇rem'), person(8, 'irem')];
    expect(personRef('İREM', list)).toEqual({ person_id: 7 });
    expect(personRef('IREM', list)).toEqual({ person_id: 8 });
  });

  it('refers by name when no person is known', () => {
    expect(personRef('Mia', [])).toEqual({ name: 'Mia' });
  });
});
