import { describe, expect, it } from 'vitest';
import { readKeywordLists, readPictures } from './api';

// What a backend might send in place of a text: the fields of the wrong type count as missing.
const odd = { an: 'object' };

describe('the pictures of a shoot', () => {
  it.each<[unknown, unknown]>([
    [{ detail: 'x' }, null],
    [[null, 'x', { filename: 'ohne Id' }, { id: '../keywords?', filename: 'feindlich' }], []],
    [[{ id: 1, filename: 'a' }], [{ id: 1, filename: 'a', people: [] }]],
    [
      [{ id: 1, filename: 'a', people: ['Mia'], faces: 2, keywords: ['Jubel'], people_check: [] }],
      [{ id: 1, filename: 'a', people: ['Mia'], faces: 2, keywords: ['Jubel'], people_check: [] }],
    ],
    [
      [{ id: 1, filename: odd, people: ['Mia', odd, ['Lea'], 7], faces: '2', keywords: [odd, 'Jubel', null], people_check: [null, 'x'] }],
      [{ id: 1, filename: '', people: ['Mia'], keywords: ['Jubel'], people_check: [] }],
    ],
    [[{ id: 1, people: 'Mia', keywords: 'Jubel', people_check: odd }], [{ id: 1, filename: '', people: [] }]],
  ])('%j', (value, pictures) => expect(readPictures(value)).toEqual(pictures));

  // A record that is already right is taken as it is; one field of the wrong kind anywhere in it
  // (also deep in a conflict) makes the reader build the record anew.
  const right = {
    id: 3,
    filename: 'c',
    people: ['Mia'],
    faces: 1,
    keywords: [],
    people_check: [
      { face_id: 7, face_person: 'Mia', face_person_id: 1, shirt_person: null, shirt_person_id: null, shirt: [], chosen: null },
    ],
  };
  const check = right.people_check[0]!;
  it.each<[string, unknown, unknown]>([
    ['faces of null', { ...right, faces: null }, { ...right, faces: undefined }],
    ['keywords of null', { ...right, keywords: null }, { ...right, keywords: undefined }],
    ['a name that is no text', { ...right, people: ['Mia', 7] }, right],
    ['a conflict chosen oddly', { ...right, people_check: [{ ...check, chosen: 'x' }] }, right],
    ['a conflict without its list of matches', { ...right, people_check: [{ ...check, shirt: undefined }] }, right],
    ['a conflict with a text as person id', { ...right, people_check: [{ ...check, shirt_person_id: '2' }] }, right],
    ['a conflict without a face id', { ...right, people_check: [{ ...check, face_id: null }] }, { ...right, people_check: [] }],
  ])('a picture with %s is read anew', (_, odd, read) => {
    const [picture] = readPictures([odd])!;
    expect(picture).not.toBe(odd);
    expect(picture).toEqual(read);
  });

  it('takes the records that are already right as they are', () => {
    const plain = { id: 4, filename: 'd', people: [] };
    const [a, b] = readPictures([right, plain])!;
    expect(a).toBe(right);
    expect(b).toBe(plain);
  });

  it('reads the conflicts of a picture; odd entries are left out and a side without a person id keeps null', () => {
    const conflict = {
      face_id: 7,
      face_person: 'Mia',
      face_person_id: 1,
      shirt_person: null,
      shirt_person_id: 2,
      shirt: ['name'],
      chosen: 'shirt' as const,
    };
    const conflicts = (people_check: unknown[]) => readPictures([{ id: 1, people_check }])?.[0]?.people_check;
    expect(conflicts([conflict, { face_person: 'ohne Gesicht' }, { ...conflict, face_id: 8, shirt: undefined, chosen: 'x' }])).toEqual([
      conflict,
      { ...conflict, face_id: 8, shirt: [], chosen: null },
    ]);
    expect(
      conflicts([
        { ...conflict, face_person_id: undefined, shirt_person_id: '2' },
        { ...conflict, face_person_id: null, face_person: odd, shirt: ['number', 7] },
      ]),
    ).toEqual([
      { ...conflict, face_person_id: null, shirt_person_id: null },
      { ...conflict, face_person_id: null, face_person: null, shirt: ['number'] },
    ]);
  });
});

describe('the keyword lists', () => {
  it.each<[unknown, unknown]>([
    [
      { themes: { Volleyball: [], Fussball: [], Publikum: [] }, keywords: [{ name: 'Jubel' }, { name: odd }, null, { name: 'Fans' }] },
      { themes: ['Volleyball', 'Fussball', 'Publikum'], names: ['Jubel', 'Fans'] },
    ],
    [
      { themes: null, keywords: 'keine' },
      { themes: [], names: [] },
    ],
    [[], null],
  ])('%j', (value, lists) => expect(readKeywordLists(value)).toEqual(lists));
});
