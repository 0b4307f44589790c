import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSignalFolder, signalFoldMs } from './signalFold';

let handed: number[];
beforeEach(() => {
  vi.useFakeTimers();
  handed = [];
});
afterEach(() => vi.useRealTimers());

describe('folded change signals', () => {
  it('hands the first signal on at once and those within the fold after it as one count at its end, window after window', () => {
    const folder = createSignalFolder((count) => handed.push(count));
    folder.add();
    expect(handed).toEqual([1]);
    for (let i = 0; i < 99; i++) folder.add();
    vi.advanceTimersByTime(signalFoldMs - 1);
    expect(handed).toEqual([1]);
    vi.advanceTimersByTime(1);
    expect(handed).toEqual([1, 99]);
    // a signal right after a hand-over waits for the end of the next fold
    folder.add();
    folder.add();
    expect(handed).toEqual([1, 99]);
    vi.advanceTimersByTime(signalFoldMs);
    expect(handed).toEqual([1, 99, 2]);
    // a fold with no signal ends the folding: the next signal goes at once
    vi.advanceTimersByTime(signalFoldMs);
    expect(handed).toEqual([1, 99, 2]);
    folder.add();
    expect(handed).toEqual([1, 99, 2, 1]);
  });

  it('hands nothing on after stop', () => {
    const folder = createSignalFolder((count) => handed.push(count));
    folder.add();
    folder.add();
    folder.stop();
    vi.advanceTimersByTime(10 * signalFoldMs);
    expect(handed).toEqual([1]);
  });
});
