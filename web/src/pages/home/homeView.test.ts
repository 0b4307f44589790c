import { describe, expect, it } from 'vitest';
import { folderLine, folderName, importBody, importedShootId, importInfoPath, shootMeta, toggleTeam } from './homeView';

describe('folder name', () => {
  it.each([
    ['/home/anna/Bilder/Turnier', 'Turnier'],
    ['/home/anna/Bilder/Turnier/', 'Turnier'],
    ['C:\\Fotos\\2026\\Cupfinal', 'Cupfinal'],
    ['C:\\Fotos/gemischt\\Ende\\\\', 'Ende'],
    ['/', ''],
    ['', ''],
  ])('%s → %s', (path, name) => expect(folderName(path)).toBe(name));
});

describe('query encoding of a folder path', () => {
  it('forms the import-info address', () => {
    expect(importInfoPath('/a b/c')).toBe('/api/import/info?folder=%2Fa%20b%2Fc');
  });
});

describe('texts with numbers', () => {
  it.each([
    [{ n: 1, job: null }, '1 Bilder'],
    [{ n: 24, job: { id: 1, kind: 'people', status: 'done' as const } }, '24 Bilder'],
    [{ n: 24, job: { id: 1, kind: 'people', status: 'failed' as const } }, '24 Bilder'],
    [{ n: 24, job: { id: 1, kind: 'people', status: 'running' as const } }, 'wird erkannt …'],
    [{ n: 0, job: { id: 1, kind: 'people', status: 'queued' as const } }, 'wird erkannt …'],
  ])('card meta of %o', (shoot, text) => expect(shootMeta(shoot)).toBe(text));

  it('adds the picture count to the folder line once it is known', () => {
    expect(folderLine('/a/b', null)).toBe('/a/b');
    expect(folderLine('/a/b', 1)).toBe('/a/b · 1 Bilder');
  });
});

describe('team choice and import body', () => {
  it('keeps the order of selection and removes a chosen team again', () => {
    let teams = toggleTeam([], 'B');
    teams = toggleTeam(teams, 'A');
    expect(teams).toEqual(['B', 'A']);
    expect(toggleTeam(teams, 'B')).toEqual(['A']);
  });

  it('sends the empty list when no team is chosen', () => {
    expect(importBody('/f', [])).toEqual({ folder: '/f', teams: [], mode: 'people' });
  });
});

describe('the new shoot of an import answer', () => {
  it.each([
    [{ shoot_id: 7 }, 7],
    [{ shoot_id: 0 }, 0],
    [{ shoot_id: '7' }, null],
    [{ shoot_id: null }, null],
    [{ shoot_id: Number.NaN }, null],
    [{}, null],
    [[7], null],
    [null, null],
    ['7', null],
  ])('%j → %j', (answer, id) => expect(importedShootId(answer)).toBe(id));
});
