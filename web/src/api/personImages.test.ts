import { describe, expect, it } from 'vitest';
import { readPersonImages } from './personImages';

describe('reading the pictures of a person', () => {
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
