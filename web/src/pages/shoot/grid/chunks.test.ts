import { describe, expect, it } from 'vitest';
import type { ShootImage } from '../../../api';
import { chunkPicks, splitChunks } from './chunks';

const pics = (n: number): ShootImage[] => Array.from({ length: n }, (_, i) => ({ id: i + 1, filename: '', people: [] }));

describe('runs of cells', () => {
  it.each([
    [0, 3, []],
    [2, 3, [2]],
    [3, 3, [3]],
    [7, 3, [3, 3, 1]],
  ])('%i pictures in runs of %i', (n, size, lengths) => {
    const chunks = splitChunks(pics(n), size);
    expect(chunks.map((c) => c.length)).toEqual(lengths);
    expect(chunks.flat()).toEqual(pics(n));
  });

  it('names the picked offsets of a run, and only those', () => {
    const run = pics(5).slice(2);
    expect(chunkPicks(run, new Set())).toBe('');
    expect(chunkPicks(run, new Set([1, 2]))).toBe('');
    expect(chunkPicks(run, new Set([3, 5, 9]))).toBe('0,2,');
  });
});
