import { describe, expect, it } from 'vitest';
import { readRosterCount } from './api';
import { personRef, unnamedGroups, withoutFace, type Cluster, type Job, type Person } from '../../api';
import {
  baseName,
  dropAction,
  initials,
  learnBody,
  learnEndToast,
  learnFraction,
  learnLabel,
  rosterTeamFromFileName,
  rosterTeamFromPath,
  rosterToast,
  showTeamFilter,
  shownPersons,
  singleFacesOf,
  singlesHeading,
  teamFilterOptions,
  teamList,
  teamOr,
} from './people';

const person = (id: number, name: string, team: string | null = null, number: string | null = null): Person => ({
  id,
  name,
  number,
  team,
});

const cluster = (key: string, cluster_id: number | null, person_id: number | null, n: number): Cluster => ({
  key,
  cluster_id,
  person_id,
  count: n,
  faces: Array.from({ length: n }, (_, i) => ({ id: cluster_id === null ? 900 + i : cluster_id * 100 + i })),
});

describe('team list', () => {
  it('holds each non-empty team once, in character-code order', () => {
    const persons = [
      person(1, 'A', 'damen'),
      person(2, 'B', 'Ärzte'),
      person(3, 'C', 'Zug'),
      person(4, 'D', null),
      person(5, 'E', ''),
      person(6, 'F', 'Zug'),
      person(7, 'G', 'Aarau'),
    ];
    expect(teamList(persons)).toEqual(['Aarau', 'Zug', 'damen', 'Ärzte']);
  });

  it.each([
    ['', [1, 2, 3]],
    ['Herren 1', [1, 3]],
    ['herren 1', []],
    ['Weg', []],
  ])('filter %j shows %j in list order', (filter, ids) => {
    const persons = [person(1, 'A', 'Herren 1'), person(2, 'B', null), person(3, 'C', 'Herren 1')];
    expect(shownPersons(persons, filter).map((p) => p.id)).toEqual(ids);
  });
});

describe('team filter', () => {
  it.each([
    [['Aarau', 'Zug'], '', ['Aarau', 'Zug'], true],
    [['Aarau', 'Zug'], 'Zug', ['Aarau', 'Zug'], true],
    [['Aarau', 'Zug'], 'Bern', ['Aarau', 'Bern', 'Zug'], true],
    [['Aarau'], 'Zug', ['Aarau', 'Zug'], true],
    [[], 'Zug', ['Zug'], true],
    [['Aarau'], '', ['Aarau'], false],
    [[], '', [], false],
  ])('teams %j with filter %j: options %j, shown %j', (teams, filter, options, shown) => {
    expect(teamFilterOptions(teams, filter)).toEqual(options);
    expect(showTeamFilter(teams, filter)).toBe(shown);
  });
});

describe('groups of a shoot', () => {
  it('keeps unnamed clusters in answer order and takes the single faces of the first "unknown"', () => {
    const missingPerson = { key: 'c4', cluster_id: 4, count: 1, faces: [{ id: 1 }] } as unknown as Cluster;
    const clusters = [
      cluster('c1', 1, null, 3),
      cluster('c2', 2, 7, 2),
      cluster('c3', 3, 0, 1),
      missingPerson,
      cluster('unknown', null, null, 2),
      { ...cluster('unknown', null, null, 1), faces: [{ id: 1 }] },
    ];
    expect(unnamedGroups(clusters).map((c) => c.key)).toEqual(['c1', 'c3', 'c4']);
    expect(singleFacesOf(clusters)).toEqual([{ id: 900 }, { id: 901 }]);
    expect(singleFacesOf([cluster('c1', 1, null, 1)])).toEqual([]);
  });

  it('takes a face out of its group and drops a group left empty', () => {
    const groups = [cluster('c1', 1, null, 12), cluster('c2', 2, null, 1)];
    const after = withoutFace(groups, 'c1', 103, 'drop');
    expect(after[0]!.count).toBe(11);
    expect(after[0]!.faces.slice(0, 8).map((f) => f.id)).toEqual([100, 101, 102, 104, 105, 106, 107, 108]);
    expect(after[1]).toBe(groups[1]);
    expect(withoutFace(groups, 'c2', 200, 'drop').map((g) => g.key)).toEqual(['c1']);
  });

  it.each([
    [0, 'Einzelne Gesichter (0)'],
    [59, 'Einzelne Gesichter (59)'],
    [60, 'Einzelne Gesichter (60+)'],
    [61, 'Einzelne Gesichter (61+)'],
  ])('heading for %i single faces', (n, text) => {
    expect(singlesHeading(n)).toBe(text);
  });
});

describe('person texts', () => {
  it.each([
    ['Luca Meier', 'LM'],
    ['Luca  Meier', 'LM'],
    [' luca meier ', 'lm'],
    ['Anna Maria Keller', 'AM'],
    ['Cher', 'C'],
    ['', ''],
    ['Émile Zola', 'ÉZ'],
  ])('initials of %j are %j', (name, text) => {
    expect(initials(name)).toBe(text);
  });

  it.each([
    ['/home/u/Lightroom/Sport 2026.lrcat', 'Sport 2026.lrcat'],
    ['C:\\Users\\u\\Katalog.lrcat', 'Katalog.lrcat'],
    ['C:\\Users/u\\mixed/Katalog.lrcat', 'Katalog.lrcat'],
    ['Katalog.lrcat', 'Katalog.lrcat'],
  ])('base name of %j', (path, name) => {
    expect(baseName(path)).toBe(name);
  });
});

describe('person reference of a typed name', () => {
  const persons = [person(4, 'Luca Meier'), person(5, 'luca meier'), person(6, 'ÄNNI')];
  it.each([
    ['  LUCA meier ', '', { person_id: 4 }],
    ['änni', 'Damen 1', { person_id: 6 }],
    ['Mia Neu', '  Damen 1 ', { name: 'Mia Neu', team: 'Damen 1' }],
    ['Mia Neu', '   ', { name: 'Mia Neu' }],
    ['Luca Meie', 'X', { name: 'Luca Meie', team: 'X' }],
  ])('%j with team field %j', (text, team, ref) => {
    expect(personRef(text, persons, team)).toEqual(ref);
  });
});

describe('roster team', () => {
  it.each([
    ['damen__1.csv', 'damen 1'],
    ['Herren-1.TXT', 'Herren 1'],
    ['u17_-_kader.Csv', 'u17 kader'],
    ['kader.csv.csv', 'kader.csv'],
    ['_damen_.csv', ' damen '],
    ['kader.xlsx', 'kader.xlsx'],
  ])('chosen file %j gives %j', (name, team) => {
    expect(rosterTeamFromFileName(name)).toBe(team);
  });

  it.each([
    ['/drop/herren_1-2024.csv', 'herren 1 2024'],
    ['C:\\Kader\\Damen--2.txt', 'Damen 2'],
    ['/drop/kader.v2.csv', 'kader.v2'],
    ['/drop/ohne_endung', 'ohne endung'],
  ])('dropped path %j gives %j', (path, team) => {
    expect(rosterTeamFromPath(path)).toBe(team);
  });

  it('prefers the trimmed team field and falls back only when it is blank', () => {
    expect(teamOr('  Damen 1 ', () => 'x')).toBe('Damen 1');
    expect(teamOr('   ', () => 'damen 1')).toBe('damen 1');
  });

  it.each([
    [[{}, {}, {}], 'U17', '3 Personen gespeichert (U17)'],
    [[{}], 'U17', '1 Personen gespeichert (U17)'],
    [undefined, 'U17', '0 Personen gespeichert (U17)'],
  ])('toast for entries %j', (entries, team, text) => {
    expect(rosterToast(readRosterCount({ entries }), team)).toBe(text);
  });
});

describe('drops', () => {
  it.each([
    [['/a/herren_1-2024.csv', '/a/x.jpg', '/a/y.jpg'], { kind: 'roster', path: '/a/herren_1-2024.csv' }],
    [['/a/x.jpg', '/a/KADER.TXT'], { kind: 'roster', path: '/a/KADER.TXT' }],
    [['/a/doc.pdf'], { kind: 'learn', source: { folder: '/a/doc.pdf' } }],
    [['/a/folder', '/a/1.NEF', '/a/2.NEF', '/a/3.NEF'], { kind: 'learn', source: { files: ['/a/1.NEF', '/a/2.NEF', '/a/3.NEF'] } }],
    [
      ['/a/a.jpeg', '/a/b.tif', '/a/c.TIFF', '/a/d.dng', '/a/e.arw', '/a/f.cr3', '/a/g.heic', '/a/h.png'],
      { kind: 'learn', source: { files: ['/a/a.jpeg', '/a/b.tif', '/a/c.TIFF', '/a/d.dng', '/a/e.arw', '/a/f.cr3', '/a/g.heic'] } },
    ],
    [['/a/Bilder', '/a/Mehr'], { kind: 'learn', source: { folder: '/a/Bilder' } }],
    [['/a/x.jpg.bak'], { kind: 'learn', source: { folder: '/a/x.jpg.bak' } }],
    [[], null],
  ])('%j', (paths, action) => {
    expect(dropAction(paths)).toEqual(action);
  });
});

describe('learning', () => {
  it.each([
    [{ catalog: '/k.lrcat' }, '  U17 ', { catalog: '/k.lrcat', team: 'U17' }],
    [{ folder: '/f' }, '', { folder: '/f' }],
    [{ files: ['/a.jpg'] }, '  ', { files: ['/a.jpg'] }],
  ])('body for %j with team field %j', (source, team, body) => {
    expect(learnBody(source, team)).toEqual(body);
  });

  const job = (fields: Partial<Job>): Job => ({ id: 1, kind: 'learn_people', status: 'running', ...fields });

  it.each([
    [{ progress: 3, total: 12 }, 0.25],
    [{ progress: 3, total: 0 }, 0.05],
    [{ progress: 3, total: null }, 0.05],
    [{}, 0.05],
  ])('progress of %j is %f', (fields, value) => {
    expect(learnFraction(job(fields))).toBe(value);
  });

  it.each([
    [{ message: 'Katalog lesen' }, 'Katalog lesen'],
    [{ message: null }, 'Lerne Personen …'],
    [{ message: '' }, 'Lerne Personen …'],
  ])('label of %j', (fields, label) => {
    expect(learnLabel(job(fields))).toBe(label);
  });

  it.each([
    [{ status: 'done', message: '14 Personen gelernt' }, '14 Personen gelernt', 'ok'],
    [{ status: 'done' }, 'Fertig', 'ok'],
    [{ status: 'failed', error: 'Katalog gesperrt\nTraceback …' }, 'Katalog gesperrt', 'error'],
    [{ status: 'failed' }, 'Fehler beim Einlesen', 'error'],
    [{ status: 'failed', error: '\n  \nKatalog gesperrt\r\n' }, 'Katalog gesperrt', 'error'],
    [{ status: 'failed', error: ' \n' }, 'Fehler beim Einlesen', 'error'],
    [{ status: 'cancelled', error: null, message: 'abgebrochen' }, 'Fehler beim Einlesen', 'error'],
  ] as const)('end of %j', (fields, msg, kind) => {
    expect(learnEndToast(job(fields))).toEqual({ msg, kind });
  });
});
