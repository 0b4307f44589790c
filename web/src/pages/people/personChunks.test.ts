import { describe, expect, it } from 'vitest';
import { boxHeight, chunkSize, chunksOf, gridColumns, resized, withChunks } from './personChunks';

describe('the person grid in chunks', () => {
  it.each([
    [0, 1],
    [149, 1],
    [150, 1],
    [311, 1],
    [312, 2],
    [1084, 6],
    [1122, 7],
  ])('a grid %d px wide has %d columns of at least 150 px with 12 px between them', (width, columns) => {
    expect(gridColumns(width)).toBe(columns);
  });

  it('cuts the persons into chunks of whole rows, in their order, the last one shorter', () => {
    expect([1, 6, 7, 60, 61].map((c) => chunkSize(c))).toEqual([60, 60, 63, 60, 61]);
    const chunks = chunksOf([...'abcdefg'], 3);
    expect(chunks.map((c) => [c.index, c.items.join('')])).toEqual([
      [0, 'abc'],
      [1, 'def'],
      [2, 'g'],
    ]);
    expect(chunksOf([], 3)).toEqual([]);
  });

  it('gives a chunk not drawn the height of its rows without the gap below the last', () => {
    expect(boxHeight(60, 6, 150)).toBe(10 * 150 - 12);
    expect(boxHeight(7, 6, 150)).toBe(2 * 150 - 12);
  });

  it.each([
    ['the same size', { size: 60, chunks: [0, 3] }, 60, [0, 3]],
    ['larger chunks: each that holds a drawn card', { size: 60, chunks: [0, 2] }, 63, [0, 1, 2]],
    ['smaller chunks: all that the drawn one held', { size: 63, chunks: [1] }, 60, [1, 2]],
    ['one column less', { size: 63, chunks: [0] }, 60, [0, 1]],
  ])('keeps the drawn cards drawn when the chunks change size: %s', (_, drawn, size, expected) => {
    const next = resized({ size: drawn.size, chunks: new Set(drawn.chunks) }, size);
    expect([...next.chunks].sort((a, b) => a - b)).toEqual(expected);
    expect(next.size).toBe(size);
  });

  it('adds the chunks that came near, and answers the same set when none is new', () => {
    const drawn = { size: 60, chunks: new Set([0]) };
    expect(withChunks(drawn, [0])).toBe(drawn);
    expect([...withChunks(drawn, [4, 5]).chunks]).toEqual([0, 4, 5]);
  });
});
