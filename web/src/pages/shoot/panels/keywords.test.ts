import { describe, expect, it } from 'vitest';
import type { Job } from '../../../api';
import type { ShootKeyword } from './api';
import { assignedText, canSearch, searchFailure, searchTooltip, sortShootKeywords, splitReview } from './keywords';

const kw = (id: number, name: string, assigned = 0, suggested = 0, extra: Partial<ShootKeyword> = {}): ShootKeyword => ({
  id,
  name,
  prompt: null,
  assigned,
  suggested,
  n: 0,
  ...extra,
});

describe('the order of the keyword list', () => {
  const collator = new Intl.Collator('de');
  it.each<[string, ShootKeyword[], number[]]>([
    ['used first, letters before letter case', [kw(1, 'b'), kw(2, 'C', 1), kw(3, 'a', 2)], [3, 2, 1]],
    ['suggestions alone make a keyword used', [kw(1, 'a'), kw(2, 'z', 0, 3)], [2, 1]],
    ['accents weigh less than letters', [kw(1, 'Zelt', 1), kw(2, 'Ärger', 1), kw(3, 'Bank', 1)], [2, 3, 1]],
    ['equal names keep the answer order', [kw(5, 'Fans', 1), kw(4, 'Fans', 1), kw(6, 'fans')], [5, 4, 6]],
  ])('%s', (_, list, ids) => {
    const before = list.map((k) => k.id);
    expect(sortShootKeywords(list, collator).map((k) => k.id)).toEqual(ids);
    expect(list.map((k) => k.id)).toEqual(before);
  });
});

describe('when a keyword can be searched', () => {
  it.each<[string | null, number, boolean]>([
    [null, 0, false],
    ['', 0, false],
    [null, 1, true],
    ['costumed mascot', 0, true],
  ])('prompt %j with %i pictures by hand: %s', (prompt, n, ok) => {
    const k = kw(1, 'x', 0, 0, { prompt, n });
    expect(canSearch(k)).toBe(ok);
    expect(searchTooltip(k)).toBe(
      ok ? 'Passende Bilder in diesem Shoot suchen' : 'Zuerst eine Beschreibung eingeben oder ein paar Bilder von Hand zuordnen',
    );
  });
});

describe('texts with numbers', () => {
  it.each([
    [0, '0 Bilder'],
    [1, '1 Bild'],
    [2, '2 Bilder'],
  ])('%i assigned pictures read "%s"', (n, text) => {
    expect(assignedText(n)).toBe(text);
  });
});

describe('the failure text of a search job', () => {
  const failed = (error: string | null | undefined): Job => ({ id: 1, kind: 'keyword_suggest', status: 'failed', error });
  it.each<[string | null | undefined, string]>([
    ['Traceback\nModell fehlt\n\n', 'Modell fehlt'],
    ['erste\nzweite', 'zweite'],
    ['Fehler\n   \n', 'Fehler'],
    ['  \n \t\n', 'Suche fehlgeschlagen'],
    ['\n\n', 'Suche fehlgeschlagen'],
    ['', 'Suche fehlgeschlagen'],
    [null, 'Suche fehlgeschlagen'],
    [undefined, 'Suche fehlgeschlagen'],
  ])('%j gives %j', (error, text) => {
    expect(searchFailure(failed(error))).toBe(text);
  });
});

describe('the outcome of a review', () => {
  it.each<[number[], number[], number[], number[]]>([
    [[4, 2, 7], [], [4, 2, 7], []],
    [[4, 2, 7], [7, 4], [2], [4, 7]],
    [[4, 2], [2, 4], [], [4, 2]],
  ])('suggestions %j with %j rejected', (suggestions, rejected, accepted, refused) => {
    expect(splitReview(suggestions, new Set(rejected))).toEqual({ accepted, rejected: refused });
  });
});
