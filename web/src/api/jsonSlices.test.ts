import { describe, expect, it } from 'vitest';
import { jsonArraySlices } from './jsonSlices';

// The entries of every slice, in order; or the error of cutting or parsing a slice. A text that
// does not begin an array is parsed whole, as the list answer's reader does.
function parsedInSlices(text: string, size: number): unknown {
  try {
    const slices = jsonArraySlices(text, size);
    if (slices === null) return JSON.parse(text) === undefined ? 'no value' : 'no array';
    return [...slices].flatMap((slice): unknown[] => JSON.parse(slice));
  } catch (err) {
    return err instanceof SyntaxError ? 'syntax error' : err;
  }
}

function parsedWhole(text: string): unknown {
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value : 'no array';
  } catch {
    return 'syntax error';
  }
}

const entries = [
  { id: 1, filename: 'a, "b" [c] {d}', people: ['Mia', 'L\\"ea'] },
  { id: 2, filename: 'ends in a backslash \\', people: [] },
  [1, [2, [3]], { x: ']' }],
  'text with , and ]',
  7,
  null,
];

describe('a JSON array cut into slices', () => {
  const texts = [
    JSON.stringify(entries),
    JSON.stringify(entries, null, 2),
    '  [] ',
    '[ ]',
    '[1]',
    '[1,]',
    '[,1]',
    '[1,,2]',
    '[1 2]',
    '[1}',
    '[1]]',
    '[1] x',
    '[{"a": 1]}, 2]',
    '["open',
    '[1, 2',
    '["a\\"]',
    '{"detail": "x"}',
    '',
    'nicht JSON',
  ];
  it.each(texts.flatMap((text) => [1, 5, 1000].map((size) => [text, size] as const)))('%j in slices of %i characters', (text, size) => {
    expect(parsedInSlices(text, size)).toEqual(parsedWhole(text));
  });

  it('cuts a long list into many slices, each an array of whole entries', () => {
    const list = Array.from({ length: 2000 }, (_, i) => ({ id: i, name: `Bild ${i}, "${i % 7}"` }));
    const slices = [...jsonArraySlices(JSON.stringify(list), 1000)!];
    expect(slices.length).toBeGreaterThan(40);
    expect(slices.flatMap((slice): unknown[] => JSON.parse(slice))).toEqual(list);
  });
});
