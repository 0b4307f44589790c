import { describe, expect, it } from 'vitest';
import { folderLine, folderName, shootMeta, toggleTeam } from './homeView';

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

describe('team choice', () => {
  it('keeps the order of selection and removes a chosen team again', () => {
    let teams = toggleTeam([], 'B');
    teams = toggleTeam(teams, 'A');
    expect(teams).toEqual(['B', 'A']);
    expect(toggleTeam(teams, 'B')).toEqual(['A']);
  });
});
