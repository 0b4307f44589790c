import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { usePageData } from './usePageData';

function deferred() {
  let resolve!: (v: number) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<number>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

// A load whose answers the test gives one by one, in the order the loads were made.
function loads() {
  const made: ReturnType<typeof deferred>[] = [];
  const load = vi.fn(() => {
    const d = deferred();
    made.push(d);
    return d.promise;
  });
  const answer = async (i: number, value: number) => {
    await act(async () => made[i]!.resolve(value));
  };
  return { made, load, answer };
}

describe('usePageData', () => {
  it('hands an answer on and ignores a failed load', async () => {
    const use = vi.fn();
    for (const load of [() => Promise.resolve(3), () => Promise.reject(new Error('down'))]) {
      renderHook(() => usePageData(load, use, []));
      await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    }
    expect(use.mock.calls).toEqual([[3]]);
  });

  it('makes one load at a time: what asks meanwhile only marks one more, and each answer goes to its own render', async () => {
    const { made, load, answer } = loads();
    const use = vi.fn();
    const { rerender, result } = renderHook(({ dep }) => usePageData(load, (v) => use(dep, v), [dep]), { initialProps: { dep: 'a' } });
    rerender({ dep: 'b' });
    rerender({ dep: 'c' });
    act(() => result.current());
    expect(made).toHaveLength(1);
    await answer(0, 1);
    // the one load that follows starts after the answer, with the latest render's load
    expect(made).toHaveLength(2);
    await answer(1, 2);
    expect(made).toHaveLength(2);
    expect(use.mock.calls).toEqual([
      ['a', 1],
      ['c', 2],
    ]);
  });

  it('drops an answer that arrives after the component left, and loads nothing more', async () => {
    const { made, load, answer } = loads();
    const use = vi.fn();
    const { rerender, unmount } = renderHook(({ dep }) => usePageData(load, use, [dep]), { initialProps: { dep: 'a' } });
    rerender({ dep: 'b' });
    unmount();
    await answer(0, 1);
    expect(made).toHaveLength(1);
    expect(use).not.toHaveBeenCalled();
  });

  it('loads nothing without a load', () => {
    const use = vi.fn();
    renderHook(() => usePageData(null, use, []));
    expect(use).not.toHaveBeenCalled();
  });
});
