import { describe, expect, it } from 'vitest';
import type { Job, ShirtConflict, Shoot, ShootImage } from '../../api';
import {
  failureText,
  filterPictures,
  followedJob,
  jobBarPercent,
  jobStripMessage,
  keepUnchanged,
  pictureSummary,
  segmentButtons,
  sharedKeywords,
  summarize,
  teamChangeToast,
  teamLimit,
  type Segment,
} from './shootView';

const pic = (id: number, people: string[], extra: Partial<ShootImage> = {}): ShootImage => ({
  id,
  filename: `IMG_${id}.CR3`,
  people,
  ...extra,
});

const conflict = (extra: Partial<ShirtConflict> = {}): ShirtConflict => ({
  face_id: 9,
  face_person: 'Mia',
  face_person_id: 1,
  shirt_person: 'Lea',
  shirt_person_id: 2,
  shirt: ['number'],
  chosen: null,
  ...extra,
});

// named, named, unnamed with faces, no faces at all (missing field), conflict without names
const pictures: ShootImage[] = [
  pic(1, ['Mia', 'Lea'], { faces: 2, keywords: ['Jubel'] }),
  pic(2, ['Lea'], { faces: 1, keywords: ['Jubel', 'Block'] }),
  pic(3, [], { faces: 2, keywords: [] }),
  pic(4, []),
  pic(5, [], { faces: 1, people_check: [conflict()] }),
];

const countPictures = (list: ShootImage[]) => summarize(list).counts;
const personList = (list: ShootImage[]) => summarize(list).persons;
const keywordList = (list: ShootImage[], collator?: Intl.Collator) => summarize(list, collator).keywords;

// The answer's records fed one by one, as the reader of a list answer does.
function merge(before: readonly ShootImage[], after: readonly ShootImage[]) {
  const kept = keepUnchanged(before);
  return kept.result(after.map((p) => kept.add(p)));
}

const job = (status: Job['status'], extra: Partial<Job> = {}): Job => ({ id: 7, kind: 'people', status, ...extra });

describe('counts', () => {
  it('counts every picture once per segment; missing fields count as 0 and empty', () => {
    expect(countPictures(pictures)).toEqual({ all: 5, named: 2, unnamed: 2, check: 1 });
    expect(countPictures([])).toEqual({ all: 0, named: 0, unnamed: 0, check: 0 });
  });

  it('shows "Prüfen" only while the check count is above 0', () => {
    const labels = (check: number) => segmentButtons({ all: 3, named: 1, unnamed: 1, check }).map(([, label]) => label);
    expect(labels(0)).toEqual(['Alle', 'Mit Namen', 'Ohne Namen']);
    expect(labels(2)).toEqual(['Alle', 'Mit Namen', 'Ohne Namen', 'Prüfen']);
  });
});

describe('the summary read in slices', () => {
  it('gives what one pass over the whole list gives, whatever the slices', () => {
    const whole = summarize(pictures);
    for (const cut of [1, 2, 3]) {
      const summary = pictureSummary();
      for (const slice of [pictures.slice(0, cut), pictures.slice(cut)]) for (const p of slice) summary.add(p);
      expect(summary.result()).toEqual(whole);
    }
    expect(whole.persons).toEqual([
      { name: 'Lea', count: 2 },
      { name: 'Mia', count: 1 },
    ]);
  });
});

describe('person list', () => {
  it('orders by occurrences, equal ones by first occurrence', () => {
    const list = personList([pic(1, ['Zoe', 'Ada']), pic(2, ['Bea']), pic(3, ['Bea', 'Ada']), pic(4, ['Cy', 'Zoe'])]);
    expect(list).toEqual([
      { name: 'Zoe', count: 2 },
      { name: 'Ada', count: 2 },
      { name: 'Bea', count: 2 },
      { name: 'Cy', count: 1 },
    ]);
  });
});

describe('keyword list', () => {
  it('orders by name with the locale collation, not by code points', () => {
    const list = keywordList(
      [pic(1, [], { keywords: ['zweikampf', 'Älteste', 'Block'] }), pic(2, [], { keywords: ['block', 'Zweikampf'] }), pic(3, [])],
      new Intl.Collator('de'),
    );
    expect(list.map((k) => k.name)).toEqual(['Älteste', 'block', 'Block', 'zweikampf', 'Zweikampf']);
    expect(list.find((k) => k.name === 'Block')?.count).toBe(1);
  });
});

describe('filtered list', () => {
  const ids = (segment: Segment, person = '', keyword = '') => filterPictures(pictures, { segment, person, keyword }).map((p) => p.id);

  it.each<[Segment, string, string, number[]]>([
    ['all', '', '', [1, 2, 3, 4, 5]],
    ['named', '', '', [1, 2]],
    ['unnamed', '', '', [3, 5]],
    ['check', '', '', [5]],
    ['all', 'Lea', '', [1, 2]],
    ['all', 'lea', '', []],
    ['all', '', 'Block', [2]],
    ['named', 'Mia', 'Jubel', [1]],
    ['unnamed', 'Lea', '', []],
    ['all', 'Niemand', '', []],
  ])('%s, person "%s", keyword "%s"', (segment, person, keyword, expected) => {
    expect(ids(segment, person, keyword)).toEqual(expected);
  });

  it('is the pictures themselves without a filter, not a copy', () => {
    expect(filterPictures(pictures, { segment: 'all', person: '', keyword: '' })).toBe(pictures);
  });
});

describe('team limit', () => {
  it.each<[string | undefined, string[]]>([
    [undefined, []],
    ['', []],
    ['{kaputt', []],
    ['null', []],
    ['{"teams": "A"}', []],
    ['{"teams": []}', []],
    ['{"teams": ["A", "B"]}', ['A', 'B']],
  ])('%s', (settings, teams) => expect(teamLimit(settings)).toEqual(teams));
});

describe('followed job and the job strip', () => {
  const shoot = (j: Job | null): Shoot => ({ id: 1, name: 'S', n: 0, cover: null, folder: '/s', job: j });

  it('prefers the live entry of the job list over the shoot record', () => {
    const live = job('running', { progress: 5, total: 10 });
    expect(followedJob(shoot(job('queued')), [job('done', { id: 8 }), live])).toBe(live);
    expect(followedJob(shoot(job('queued')), [])?.status).toBe('queued');
    expect(followedJob(shoot(null), [live])).toBeNull();
    expect(followedJob(null, [live])).toBeNull();
  });

  it.each<[Partial<Job>, number]>([
    [{ progress: 0, total: 0 }, 3],
    [{ progress: 4 }, 3],
    [{ progress: 4, total: null }, 3],
    [{ progress: 1, total: 8 }, 13],
    [{ progress: 1, total: 200 }, 1],
    [{ total: 10 }, 0],
    [{ progress: 12, total: 10 }, 120],
  ])('bar of %o is %i %%', (fields, percent) => expect(jobBarPercent(job('running', fields))).toBe(percent));

  it.each<[string | null | undefined, string]>([
    [undefined, 'Starte …'],
    [null, 'Starte …'],
    ['', ''],
    ['Bild 3 von 9', 'Bild 3 von 9'],
  ])('message %s', (message, text) => expect(jobStripMessage(job('running', { message }))).toBe(text));

  it.each<[Job | null, number, string | null]>([
    [job('failed', { error: 'Modell fehlt\nTraceback' }), 3, 'Erkennung fehlgeschlagen: Modell fehlt'],
    [job('failed', { error: null }), 3, 'Erkennung fehlgeschlagen: '],
    [job('failed', { error: 'Modell fehlt' }), 0, null],
    [job('done'), 3, null],
    [job('cancelled'), 3, null],
    [null, 3, null],
  ])('failure line of %o with %i pictures', (j, n, text) => expect(failureText(j, n)).toBe(text));

  it('names the team in the team change toast', () => {
    expect(teamChangeToast('')).toBe('Personen neu erkannt');
    expect(teamChangeToast('U17')).toBe('Personen neu erkannt (nur Team U17)');
  });
});

describe('shared keywords of the picks', () => {
  const list = [pic(1, [], { keywords: ['A', 'B'] }), pic(2, [], { keywords: ['B', 'A'] }), pic(3, [], { keywords: ['B'] })];
  const names = keywordList(list);

  it.each<[number[], string[]]>([
    [
      [1, 2],
      ['A', 'B'],
    ],
    [[1, 2, 3], ['B']],
    [[3], ['B']],
    [[], []],
    [[99], []],
  ])('picks %o share %o', (picks, shared) => expect(sharedKeywords(names, list, new Set(picks))).toEqual(shared));
});

describe('replacing the pictures', () => {
  it('keeps the records that did not change and takes the new ones', () => {
    const before = [pic(1, ['Mia'], { faces: 1 }), pic(2, [], { faces: 1 }), pic(3, [])];
    const after = [pic(3, []), pic(2, ['Lea'], { faces: 1 }), pic(1, ['Mia'], { faces: 1 }), pic(4, [])];
    const merged = merge(before, after);
    expect(merged.map((p) => p.id)).toEqual([3, 2, 1, 4]);
    expect(merged[0]).toBe(before[2]);
    expect(merged[1]).toBe(after[1]);
    expect(merged[2]).toBe(before[0]);
    expect(merged[3]).toBe(after[3]);
  });

  it('keeps the list itself when nothing changed, but not when only the order did', () => {
    const before = [pic(1, ['Mia']), pic(2, [])];
    expect(merge(before, [pic(1, ['Mia']), pic(2, [])])).toBe(before);
    const swapped = merge(before, [pic(2, []), pic(1, ['Mia'])]);
    expect(swapped).not.toBe(before);
    expect(swapped).toEqual([before[1], before[0]]);
    expect(merge(before, [pic(1, ['Mia'])])).toEqual([before[0]]);
  });

  it.each<[Partial<ShootImage>, Partial<ShootImage>]>([
    [{ keywords: ['A'] }, { keywords: ['A', 'B'] }],
    [{ keywords: ['A'] }, {}],
    [{ faces: 1 }, { faces: 2 }],
    [{ people_check: [conflict()] }, { people_check: [conflict({ chosen: 'face' })] }],
    [{ filename: 'a.JPG' }, { filename: 'b.JPG' }],
  ])('a change of %o to %o gives the new record', (was, now) => {
    const next = [pic(1, [], now)];
    expect(merge([pic(1, [], was)], next)[0]).toBe(next[0]);
  });
});
