import { act, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KeywordInput } from './KeywordInput';
import { namesPerTask, splitNames } from './KeywordNames';

const catalog = (count: number, prefix = 'Stichwort') => Array.from({ length: count }, (_, i) => `${prefix} ${i}`);
const options = (container: HTMLElement) => [...container.querySelectorAll('#kw-names option')];
const values = (container: HTMLElement) => options(container).map((o) => o.getAttribute('value'));

describe('splitNames', () => {
  it('keeps every name once, in order, and the chunks whose names did not change', () => {
    const names = catalog(2 * namesPerTask + 3);
    const chunks = splitNames(names);
    expect(chunks.map((c) => c.length)).toEqual([namesPerTask, namesPerTask, 3]);
    expect(chunks.flat()).toEqual(names);

    const renamed = names.map((n, i) => (i === namesPerTask + 1 ? 'anders' : n));
    const again = splitNames([...renamed, 'neu'], chunks);
    expect(again[0]).toBe(chunks[0]);
    expect(again[1]).not.toBe(chunks[1]);
    expect(again.flat()).toEqual([...renamed, 'neu']);
    expect(splitNames([])).toEqual([]);
  });
});

describe('KeywordInput', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('offers every name in order, a chunk per task, and draws no option again for a key', () => {
    const names = catalog(3 * namesPerTask + 7);
    const { container, rerender } = render(<KeywordInput names={names} placeholder="Stichwort" onSubmit={() => undefined} />);
    // one task per further chunk
    for (let chunk = 1; chunk <= 3; chunk++) {
      expect(values(container)).toEqual(names.slice(0, chunk * namesPerTask));
      act(() => {
        vi.runOnlyPendingTimers();
      });
    }
    expect(values(container)).toEqual(names);
    expect(container.querySelectorAll('datalist#kw-names')).toHaveLength(1);
    expect(container.querySelector('input')!.getAttribute('list')).toBe('kw-names');

    const first = options(container);
    fireEvent.change(container.querySelector('input')!, { target: { value: 'Stich' } });
    expect(options(container)).toEqual(first);

    // a new name at the end draws only the last chunk again
    rerender(<KeywordInput names={[...names, 'Fankurve']} placeholder="Stichwort" onSubmit={() => undefined} />);
    expect(values(container)).toEqual([...names, 'Fankurve']);
    expect(options(container).slice(0, names.length)).toEqual(first);
  });
});
