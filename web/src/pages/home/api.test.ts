import { describe, expect, it } from 'vitest';
import { importBody, importedShootId, importInfoPath, readCount } from './api';

describe('the calls of the home page', () => {
  it('forms the import-info address with the folder as an encoded query value', () => {
    expect(importInfoPath('/a b/c')).toBe('/api/import/info?folder=%2Fa%20b%2Fc');
  });

  it('sends the empty list when no team is chosen', () => {
    expect(importBody('/f', [])).toEqual({ folder: '/f', teams: [], mode: 'people' });
  });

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
  ])('the new shoot of the import answer %j is %j', (answer, id) => expect(importedShootId(answer)).toBe(id));

  it.each([
    [{ count: 12 }, 12],
    [{ count: '12' }, null],
    [[12], null],
  ])('the picture count of %j is %j', (answer, count) => expect(readCount(answer)).toBe(count));
});
