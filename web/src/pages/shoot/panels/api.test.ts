import { describe, expect, expectTypeOf, it } from 'vitest';
import { readImageFaces, readShootKeywords, readSuggestions, type ImageFaces, type ShootKeyword } from './api';

describe('the answers of the panels', () => {
  it('reads the faces and the others, leaving out entries without an id', () => {
    const answer = {
      faces: [{ id: 1, name: 'Mia', person_id: 4 }, { id: 2, name: null, person_id: null }, { name: 'x' }, null],
      others: [{ person_id: 5, name: 'Lea', via: '#manuell' }, { name: 'ohne id' }],
    };
    expect(readImageFaces(answer)).toEqual({
      faces: [
        { id: 1, name: 'Mia', person_id: 4 },
        { id: 2, name: null, person_id: null },
      ],
      others: [{ person_id: 5, name: 'Lea', via: '#manuell' }],
    });
    expect(readImageFaces({})).toEqual({ faces: [], others: [] });
    expect(readImageFaces([])).toBeNull();
    expect(readImageFaces(null)).toBeNull();
  });

  it('keeps keywords with an id and gives missing fields their empty form', () => {
    const answer = [
      { id: 1, name: 'Jubel', prompt: 'cheering', assigned: 2, suggested: 1, n: 1 },
      { id: 2, name: 'Trainer', prompt: null },
      { name: 'ohne id' },
      null,
      'Fans',
    ];
    expect(readShootKeywords(answer)).toEqual([
      { id: 1, name: 'Jubel', prompt: 'cheering', assigned: 2, suggested: 1, n: 1 },
      { id: 2, name: 'Trainer', prompt: null, assigned: 0, suggested: 0, n: 0 },
    ]);
    expect(readShootKeywords({ detail: 'x' })).toBeNull();
  });

  it('keeps the order of the suggestions', () => {
    expect(readSuggestions([{ image_id: 9 }, { image_id: 'x' }, { image_id: 3 }])).toEqual([9, 3]);
    expect(readSuggestions({ image_id: 9 })).toBeNull();
  });
});

// What the page sees of the records it reads, derived from their descriptions.
describe('the types of the records', () => {
  it('are the types the page works with', () => {
    expectTypeOf<ImageFaces>().toEqualTypeOf<{
      faces: { id: number; name: string | null; person_id: number | null }[];
      others: { person_id: number; name: string; via: string }[];
    }>();
    expectTypeOf<ShootKeyword>().toEqualTypeOf<{
      id: number;
      name: string;
      prompt: string | null;
      assigned: number;
      suggested: number;
      n: number;
    }>();
  });
});
