import { renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { usePageData } from './usePageData';

function deferred() {
  let resolve!: (v: unknown) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<unknown>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

const readNumber = (v: unknown) => (typeof v === 'number' ? v : null);

describe('usePageData', () => {
  it('hands a readable answer on and ignores a failed load or an unreadable answer', async () => {
    const use = vi.fn();
    for (const answer of [Promise.resolve(3), Promise.resolve('odd'), Promise.reject(new Error('down'))]) {
      renderHook(() => usePageData(() => answer, readNumber, use, []));
      await answer.catch(() => undefined);
    }
    expect(use.mock.calls).toEqual([[3]]);
  });

  it('drops an answer that arrives after unmount or after the dependencies changed', async () => {
    const use = vi.fn();
    const loads = [deferred(), deferred(), deferred()];
    let n = 0;
    const { rerender, unmount } = renderHook(({ dep }) => usePageData(() => loads[n++]!.promise, readNumber, use, [dep]), {
      initialProps: { dep: 'a' },
    });
    rerender({ dep: 'b' });
    loads[0]!.resolve(1);
    loads[1]!.resolve(2);
    await Promise.all([loads[0]!.promise, loads[1]!.promise]);
    rerender({ dep: 'c' });
    unmount();
    loads[2]!.resolve(3);
    await loads[2]!.promise;
    expect(use.mock.calls).toEqual([[2]]);
  });

  it('loads nothing without a load', () => {
    const read = vi.fn();
    renderHook(() => usePageData(null, read, () => undefined, []));
    expect(read).not.toHaveBeenCalled();
  });
});
