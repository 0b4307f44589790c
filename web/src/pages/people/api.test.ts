import { describe, expect, expectTypeOf, it } from 'vitest';
import { readPersonImages, readSaveResult, type PersonImage, type PersonSaveResult } from './api';

describe('answers of the person dialog', () => {
  it('reads the pictures of a person', () => {
    expect(readPersonImages([])).toBeNull();
    expect(readPersonImages({ images: 'keine' })).toBeNull();
    expect(
      readPersonImages({
        images: [
          null,
          { face_id: 3 },
          { image_id: 1, face_id: 3, filename: 'a.jpg', shoot: 'Cup', via: 'face', bbox: [0, 0, 1, 1], capture_time: 5 },
          { image_id: 2, bbox: [0.1, 'x', 0.2, 0.3, 0.4] },
        ],
      }),
    ).toEqual([
      { image_id: 1, face_id: 3, filename: 'a.jpg', shoot: 'Cup', via: 'face', bbox: [0, 0, 1, 1], capture_time: 5 },
      { image_id: 2, face_id: null, filename: '', shoot: '', via: '', capture_time: null },
    ]);
  });

  it.each<[unknown, unknown]>([
    [
      { id: 3, name: 'Luca Meier', merged: true },
      { id: 3, name: 'Luca Meier', merged: true },
    ],
    [
      { id: '3', name: 7, merged: 'ja' },
      { id: null, name: '', merged: false },
    ],
    [null, { id: null, name: '', merged: false }],
  ])('the save answer %j', (answer, result) => {
    expect(readSaveResult(answer)).toEqual(result);
  });
});

// What the page sees of the records it reads, derived from their descriptions.
describe('the types of the records', () => {
  it('are the types the page works with', () => {
    expectTypeOf<PersonImage>().toEqualTypeOf<{
      image_id: number;
      face_id: number | null;
      filename: string;
      shoot: string;
      via: string;
      bbox?: number[];
      capture_time?: number | null;
    }>();
    expectTypeOf<PersonSaveResult>().toEqualTypeOf<{ id: number | null; name: string; merged: boolean }>();
  });
});
