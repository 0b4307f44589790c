import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coalesce, loadBoundMs } from './coalesce';

// Runs whose answers the test gives one by one: each run records the value it read when it
// started, and its answer, once applied, records that value in `applied`.
function held(read: () => number) {
  const sent: number[] = [];
  const applied: number[] = [];
  const answers: { resolve: (apply: () => void) => void; reject: () => void }[] = [];
  const run = () =>
    new Promise<() => void>((resolve, reject) => {
      const value = read();
      sent.push(value);
      answers.push({ resolve: () => resolve(() => applied.push(value)), reject });
    });
  const settle = async (ok: boolean, which = 0) => {
    const [answer] = answers.splice(which, 1);
    if (ok) answer!.resolve(() => undefined);
    else answer!.reject();
    for (let i = 0; i < 5; i++) await Promise.resolve();
  };
  return { run, sent, applied, settle };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('one run at a time', () => {
  it.each([
    ['succeeds', true],
    ['fails', false],
  ])('while one run is on its way, every later trigger waits and all go as one with the latest value when it %s', async (_, ok) => {
    let value = 1;
    const { run, sent, settle } = held(() => value);
    const trigger = coalesce(run);
    trigger();
    for (value = 2; value <= 1000; value++) trigger();
    expect(sent).toEqual([1]);
    await settle(ok);
    expect(sent).toEqual([1, 1001]);
    await settle(true);
    expect(sent).toEqual([1, 1001]);
  });

  it('runs at once again when nothing is on its way', async () => {
    let value = 1;
    const { run, sent, applied, settle } = held(() => value);
    const trigger = coalesce(run);
    trigger();
    await settle(true);
    value = 2;
    trigger();
    expect(sent).toEqual([1, 2]);
    await settle(true);
    expect(applied).toEqual([1, 2]);
  });

  it('goes on after a run that throws before it gives a promise', async () => {
    let runs = 0;
    const trigger = coalesce(() => {
      runs += 1;
      throw new Error('kaputt');
    });
    trigger();
    await vi.advanceTimersByTimeAsync(0);
    trigger();
    expect(runs).toBe(2);
  });
});

describe('a run that is never answered', () => {
  it('holds the runs that follow back no longer than the bound, also with no trigger after it', async () => {
    let value = 1;
    const { run, sent } = held(() => value);
    const trigger = coalesce(run);
    trigger();
    value = 2;
    trigger();
    await vi.advanceTimersByTimeAsync(loadBoundMs - 1);
    expect(sent).toEqual([1]);
    await vi.advanceTimersByTimeAsync(1);
    expect(sent).toEqual([1, 2]);
  });

  it('starts the next at once when a trigger comes after the bound', async () => {
    let value = 1;
    const { run, sent } = held(() => value);
    const trigger = coalesce(run);
    trigger();
    await vi.advanceTimersByTimeAsync(loadBoundMs);
    value = 2;
    trigger();
    expect(sent).toEqual([1, 2]);
    // the new run holds the triggers after it back as usual
    value = 3;
    trigger();
    expect(sent).toEqual([1, 2]);
  });

  it.each([
    ['after the newer one', [1, 0]],
    ['before the newer one', [0, 0]],
  ] as const)('is not applied when it comes late, %s: only the newest run started applies its answer', async (_, order) => {
    let value = 1;
    const { run, sent, applied, settle } = held(() => value);
    const trigger = coalesce(run);
    trigger();
    value = 2;
    trigger();
    await vi.advanceTimersByTimeAsync(loadBoundMs);
    expect(sent).toEqual([1, 2]);
    await settle(true, order[0]);
    await settle(true, order[1]);
    expect(applied).toEqual([2]);
  });

  it('is applied when it comes late and no newer run has started', async () => {
    const { run, applied, settle } = held(() => 1);
    coalesce(run)();
    await vi.advanceTimersByTimeAsync(loadBoundMs * 3);
    await settle(true);
    expect(applied).toEqual([1]);
  });
});
