import { describe, expect, it } from 'vitest';
import { readClusters, readPersonImages, readPersons, readShoots } from './records';

describe('reading odd backend lists', () => {
  it.each([
    [{ persons: [] }, null],
    ['kein JSON', null],
    [[], []],
    [
      [null, 5, 'x', [1], { name: 'ohne Id' }, { id: 3, name: 'Mia', number: 12, team: 'Damen' }, { id: 4, name: null, number: null }],
      [
        { id: 3, name: 'Mia', number: '12', team: 'Damen' },
        { id: 4, name: '', number: null, team: null },
      ],
    ],
  ])('persons from %j', (answer, persons) => {
    expect(readPersons(answer)).toEqual(persons);
  });

  it('keeps the shoots that have an id, with a text name', () => {
    expect(readShoots([null, 5, { id: 9, name: 'Neu', folder: '/f' }, { name: 'ohne Id' }, { id: 2 }])).toEqual([
      { id: 9, name: 'Neu', folder: '/f' },
      { id: 2, name: '' },
    ]);
    expect(readShoots({ shoots: [] })).toBeNull();
  });

  it('gives clusters their documented form', () => {
    expect(
      readClusters([
        null,
        { cluster_id: 1 },
        { key: 'c1', cluster_id: 1, faces: [{ id: 5 }, null, { id: 'x' }] },
        { key: 'unknown', cluster_id: null, person_id: 0, count: 2, faces: 'keine' },
      ]),
    ).toEqual([
      { key: 'c1', cluster_id: 1, person_id: null, count: 1, faces: [{ id: 5 }] },
      { key: 'unknown', cluster_id: null, person_id: 0, count: 2, faces: [] },
    ]);
  });

  it('reads the pictures of a person', () => {
    expect(readPersonImages([])).toBeNull();
    expect(readPersonImages({ images: 'keine' })).toBeNull();
    expect(
      readPersonImages({
        images: [
          null,
          { face_id: 3 },
          { image_id: 1, face_id: 3, filename: 'a.jpg', shoot: 'Cup', via: 'face', bbox: [0, 0, 1, 1], capture_time: 5 },
          { image_id: 2 },
        ],
      }),
    ).toEqual([
      { image_id: 1, face_id: 3, filename: 'a.jpg', shoot: 'Cup', via: 'face', bbox: [0, 0, 1, 1], capture_time: 5 },
      { image_id: 2, face_id: null, filename: '', shoot: '', via: '', capture_time: null },
    ]);
  });
});
