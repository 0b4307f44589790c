import { describe, expect, it } from 'vitest';
import { createSaveQueue } from './saveQueue';

// A send whose answers the test gives one by one; each send records the value it read.
function held(read: () => number) {
  const sent: number[] = [];
  const answers: { resolve: () => void; reject: () => void }[] = [];
  const send = () =>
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
  return { send, sent, settle };
}

describe('createSaveQueue', () => {
  it.each([
    ['succeeds', true],
    ['fails', false],
  ])('while one send is on its way, later saves wait and go as one with the latest value when it %s', async (_, ok) => {
    let value = 1;
    const { send, sent, settle } = held(() => value);
    const save = createSaveQueue(send);
    save();
    value = 2;
    save();
    value = 3;
    save();
    expect(sent).toEqual([1]);
    await settle(ok);
    expect(sent).toEqual([1, 3]);
    await settle(true);
    expect(sent).toEqual([1, 3]);
  });

  it('sends at once again when nothing is on its way', async () => {
    let value = 1;
    const { send, sent, settle } = held(() => value);
    const save = createSaveQueue(send);
    save();
    await settle(true);
    value = 2;
    save();
    expect(sent).toEqual([1, 2]);
  });
});
