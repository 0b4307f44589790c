import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fillPiece, useFilledCells } from './useFilledCells';

const run = 102;

describe('the cells of a run drawn with their contents', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const mount = (near: boolean, inView: boolean) =>
    renderHook((p: { near: boolean; inView: boolean }) => useFilledCells(p.near, p.inView, run), { initialProps: { near, inView } });
  const nextTask = () => act(() => vi.advanceTimersToNextTimer());

  it('draws a run that comes near outside the view a piece per task, and one in view at once', () => {
    const hook = mount(false, false);
    expect(hook.result.current).toBe(0);
    hook.rerender({ near: true, inView: false });
    expect(hook.result.current).toBe(0);
    const seen: number[] = [];
    for (let i = 0; i < 6; i++) {
      nextTask();
      seen.push(hook.result.current);
    }
    expect(seen).toEqual([fillPiece, 2 * fillPiece, 3 * fillPiece, 4 * fillPiece, 5 * fillPiece, run]);
    expect(vi.getTimerCount()).toBe(0);

    // coming into view halfway draws the rest at once
    hook.rerender({ near: false, inView: false });
    expect(hook.result.current).toBe(0);
    hook.rerender({ near: true, inView: false });
    nextTask();
    expect(hook.result.current).toBe(fillPiece);
    hook.rerender({ near: true, inView: true });
    expect(hook.result.current).toBe(run);
    // and it stays drawn when the view moves on while it is near
    hook.rerender({ near: true, inView: false });
    expect(hook.result.current).toBe(run);
  });

  it('draws every cell of a run in view from its first drawing on, and none of a far one', () => {
    expect(mount(true, true).result.current).toBe(run);
    expect(mount(false, true).result.current).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
  });
});
