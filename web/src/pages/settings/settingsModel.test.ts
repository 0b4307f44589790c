import { describe, expect, it } from 'vitest';
import {
  consistencyOn,
  consistencyValue,
  fadeChoice,
  fadeFields,
  joinShirtWords,
  licenceMark,
  parseShirtWords,
  rejectOn,
  section,
  withSection,
} from './settingsModel';
import type { Settings } from './types';

const base = (): Settings => ({
  denoise: { mode: 'lightroom', strength_model: 'v2' },
  develop: { punch: 0.6, bottom_fade: true, bottom_fade_strength: 1, preset: 'fussball' },
  culling: { reject_rating: 1, keep_best: 3 },
  keywords: { write_face_regions: true, people_root: 'Personen' },
  ignored_shirt_words: ['RAIFFEISEN'],
  face_backend: 'auto',
  style_version: 7,
});

describe('withSection', () => {
  it('changes only the given fields and leaves the old object and every other field as they were', () => {
    const old = base();
    const next = withSection(old, 'develop', { punch: 1.5 });
    expect(next.develop).toEqual({ punch: 1.5, bottom_fade: true, bottom_fade_strength: 1, preset: 'fussball' });
    expect(old.develop).toMatchObject({ punch: 0.6 });
    expect(next.develop).not.toBe(old.develop);
    expect({ ...next, develop: old.develop }).toEqual(old);
    expect(next.culling).toBe(old.culling);
  });

  it('reads and writes a section the backend left out as an empty one', () => {
    const partial = { ...base(), culling: undefined } as unknown as Settings;
    expect(section(partial, 'culling')).toEqual({});
    expect(withSection(partial, 'culling', { reject_rating: 0 }).culling).toEqual({ reject_rating: 0 });
  });
});

describe('the gradient row', () => {
  it.each([
    [{ bottom_fade: true, bottom_fade_strength: 1.4 }, 1.4],
    [{ bottom_fade: true, bottom_fade_strength: 0.8 }, 0.8],
    [{ bottom_fade: false, bottom_fade_strength: 1.4 }, 0],
    [{ bottom_fade_strength: 1 }, 0],
  ])('%j shows %s', (develop, shown) => {
    expect(fadeChoice(develop)).toBe(shown);
  });

  it.each([
    [0, { bottom_fade: false, bottom_fade_strength: 1 }],
    [0.6, { bottom_fade: true, bottom_fade_strength: 0.6 }],
    [1, { bottom_fade: true, bottom_fade_strength: 1 }],
    [1.4, { bottom_fade: true, bottom_fade_strength: 1.4 }],
  ])('choosing %s sends %j', (choice, fields) => {
    expect(fadeFields(choice)).toEqual(fields);
  });
});

describe('switches that stand for numbers', () => {
  it.each([
    [0, false],
    [0.3, true],
    [0.6, true],
    [undefined, false],
  ])('shoot_consistency %s shows on: %s', (value, on) => {
    expect(consistencyOn({ shoot_consistency: value })).toBe(on);
  });

  it('switching the light matching sends 0.6 or 0', () => {
    expect([consistencyValue(true), consistencyValue(false)]).toEqual([0.6, 0]);
  });

  it.each([
    [1, true],
    [2, false],
    [0, false],
    [undefined, false],
  ])('reject_rating %s shows on: %s', (value, on) => {
    expect(rejectOn({ reject_rating: value })).toBe(on);
  });
});

describe('sponsor words', () => {
  it.each([
    ['RAIFFEISEN, MIGROS', ['RAIFFEISEN', 'MIGROS']],
    ['RAIFFEISEN, ', ['RAIFFEISEN']],
    [' , RAIFFEISEN ,, ,MIGROS , ', ['RAIFFEISEN', 'MIGROS']],
    ['Emil Frey', ['Emil Frey']],
    ['', []],
    [' , ', []],
  ])('%j gives %j', (text, words) => {
    expect(parseShirtWords(text)).toEqual(words);
  });

  it.each([
    [['RAIFFEISEN', 'MIGROS'], 'RAIFFEISEN, MIGROS'],
    [[], ''],
    [undefined, ''],
  ])('the list %j shows as %j', (words, text) => {
    expect(joinShirtWords(words)).toBe(text);
  });
});

it('marks a model that allows commercial use with a tick, any other with a warning in text form', () => {
  expect([licenceMark(true), licenceMark(false), licenceMark(undefined)]).toEqual(['✓', '⚠\uFE0E', '⚠\uFE0E']);
});
