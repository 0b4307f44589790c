import { describe, expect, it } from 'vitest';
import { coalesce } from './coalesce';

// A run whose answers the test gives one by one; each run records the value it read.
function held(read: () => number) {
  const sent: number[] = [];
  const answers: { resolve: () => void; reject: () => void }[] = [];
  const run = () =>
    new Promise<void>((resolve, reject) => {
      sent.push(read());
      answers.push({ resolve, reject });
    });
  const settle = async (ok: boolean) => {
    const answer = answers.shift()!;
    if (ok) answer.resolve();
    else answer.reject();
    for (let i = 0; i < 5; i++) await Promise.resolve();
  };
  return { run, sent, settle };
}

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
    const { run, sent, settle } = held(() => value);
    const trigger = coalesce(run);
    trigger();
    await settle(true);
    value = 2;
    trigger();
    expect(sent).toEqual([1, 2]);
  });

  it('goes on after a run that throws before it gives a promise', async () => {
    let runs = 0;
    const trigger = coalesce(() => {
      runs += 1;
      throw new Error('kaputt');
    });
    trigger();
    await new Promise((resolve) => setTimeout(resolve, 0));
    trigger();
    expect(runs).toBe(2);
  });
});
