import { describe, expect, it } from 'vitest';
import { keyAfter, unnamedGroups, withoutFace, type Cluster } from '../../../api';
import { choiceToast, otherLabel, otherTooltip, shirtMatches } from './faceNaming';

const faces = (from: number, n: number) => Array.from({ length: n }, (_, i) => ({ id: from + i }));
const group = (key: string, extra: Partial<Cluster> = {}): Cluster => ({
  key,
  cluster_id: Number(key.slice(1)),
  person_id: null,
  count: 2,
  faces: faces(1, 2),
  ...extra,
});

describe('groups to name', () => {
  it('keeps the unnamed groups with a cluster, in the answer order', () => {
    const clusters = [
      group('c3'),
      group('c1', { person_id: 4 }),
      { key: 'unknown', cluster_id: null, person_id: null, count: 5, faces: faces(20, 5) },
      group('c2'),
    ];
    expect(unnamedGroups(clusters).map((g) => g.key)).toEqual(['c3', 'c2']);
  });

  it('takes a face out and keeps the card, also with no face left', () => {
    const list = [group('c1', { count: 25, faces: faces(1, 25) }), group('c2', { count: 1, faces: faces(90, 1) })];
    const once = withoutFace(list, 'c1', 3, 'keep');
    expect(once[0]!.count).toBe(24);
    expect(once[0]!.faces.slice(0, 10).map((f) => f.id)).toEqual([1, 2, 4, 5, 6, 7, 8, 9, 10, 11]);
    expect(once[1]).toBe(list[1]);
    expect(withoutFace(list, 'c2', 90, 'keep')[1]).toEqual({ ...list[1], count: 0, faces: [] });
  });

  it.each([
    ['the first of three', 'c1', 'c2'],
    ['the middle one', 'c2', 'c3'],
    ['the last', 'c3', null],
    ['one no longer listed', 'c9', null],
  ])('the group after %s', (_, key, next) => {
    expect(keyAfter([group('c1'), group('c2'), group('c3')], key)).toBe(next);
  });
});

describe('texts of the picture panel', () => {
  it.each([
    [['number'], 'Nummer'],
    [['name', 'number'], 'Name + Nummer'],
    [['number', 'name'], 'Nummer + Name'],
    [['logo'], 'Nummer'],
    [[], ''],
  ])('shirt matches %j read "%s"', (shirt, text) => {
    expect(shirtMatches(shirt)).toBe(text);
  });

  it.each([
    [{ name: 'Mia', via: '#manuell' }, 'Mia', 'manuell hinzugefügt'],
    [{ name: 'Lea', via: 'number' }, 'Lea (Trikot)', 'über Trikot erkannt'],
    [{ name: 'Nina', via: '' }, 'Nina (Trikot)', 'über Trikot erkannt'],
  ])('a person on the picture %j shows "%s" with the tooltip "%s"', (other, label, tooltip) => {
    expect(otherLabel(other)).toBe(label);
    expect(otherTooltip(other.via)).toBe(tooltip);
  });

  it('names the chosen person, or "Person" without a name', () => {
    expect(choiceToast('Mia')).toBe('Mia festgelegt');
    expect(choiceToast(null)).toBe('Person festgelegt');
  });
});
