import { describe, expect, it } from 'vitest';
import type { ShootImage } from '../../../api';
import { chunkPicks } from './runPicks';

const pics = (n: number): ShootImage[] => Array.from({ length: n }, (_, i) => ({ id: i + 1, filename: '', people: [] }));

describe('the picks of a run', () => {
  it('names the picked offsets of a run, and only those', () => {
    const run = pics(5).slice(2);
    expect(chunkPicks(run, new Set())).toBe('');
    expect(chunkPicks(run, new Set([1, 2]))).toBe('');
    expect(chunkPicks(run, new Set([3, 5, 9]))).toBe('0,2,');
  });
});
