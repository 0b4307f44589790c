import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { personRef, type Cluster, type Person } from '../api';
import { useFaceGroups, type FaceGroupOptions } from './useFaceGroups';

const group = (key: string, faces: number[]) => ({
  key,
  cluster_id: Number(key.slice(1)),
  person_id: null,
  count: faces.length,
  faces: faces.map((id) => ({ id })),
});

let sent: { method: string; path: string; body: unknown }[];
let failing: string | null;

beforeEach(() => {
  sent = [];
  failing = null;
  vi.stubGlobal(
    'fetch',
    vi.fn(async (path: string, init: RequestInit) => {
      const method = init?.method ?? 'GET';
      sent.push({ method, path, body: typeof init?.body === 'string' ? JSON.parse(init.body) : null });
      if (path === failing) return new Response('{"detail":"kaputt"}', { status: 500 });
      const answer = path === '/api/shoots/1/clusters' ? [group('c1', [11, 12]), group('c2', [21]), group('c3', [31])] : { ok: true };
      return new Response(JSON.stringify(answer), { status: 200 });
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

async function renderGroups(over: Partial<FaceGroupOptions> = {}, persons: Person[] = []) {
  const toast = vi.fn();
  const onNamed = vi.fn();
  const options: FaceGroupOptions = {
    shootId: 1,
    tick: 0,
    emptied: 'drop',
    ignoredToast: null,
    toast,
    personRef: (name: string) => personRef(name, persons),
    onNamed,
    ...over,
  };
  const hook = renderHook((props: FaceGroupOptions) => useFaceGroups(props), { initialProps: options });
  await settle();
  return { hook, options, toast, onNamed };
}

const keys = (groups: Cluster[]) => groups.map((g) => `${g.key}:${g.count}`);

describe('the group actions of the two pages', () => {
  it.each([
    ['the people page', 'drop', 'Gruppe ausgeblendet', ['c1:2', 'c3:1'], ['Gruppe ausgeblendet']],
    ["the shoot page's panel", 'keep', null, ['c1:2', 'c2:0', 'c3:1'], []],
  ] as const)('%s: an emptied group, and the toast after hiding one', async (_, emptied, ignoredToast, afterTakeOut, toasts) => {
    const { hook, toast } = await renderGroups({ emptied, ignoredToast });
    act(() => hook.result.current.onTakeOut(hook.result.current.groups[1]!, 21));
    await settle();
    expect(keys(hook.result.current.groups)).toEqual(afterTakeOut);
    act(() => hook.result.current.onIgnore(hook.result.current.groups[0]!));
    await settle();
    expect(keys(hook.result.current.groups)).toEqual(afterTakeOut.slice(1));
    expect(toast.mock.calls.map((c: unknown[]) => c[0])).toEqual(toasts);
    expect(sent.filter((r) => r.method === 'POST').map((r) => r.path)).toEqual([
      '/api/faces/21/uncluster',
      '/api/shoots/1/clusters/1/ignore',
    ]);
  });

  it('names a group with the typed name as the page refers to it, and tells the page which group followed', async () => {
    const mia = { id: 4, name: 'Mia', number: null, team: null };
    const { hook, onNamed } = await renderGroups({}, [mia]);
    act(() => hook.result.current.onType('c1', '  mia '));
    act(() => hook.result.current.onName(hook.result.current.groups[0]!));
    await settle();
    expect(sent.at(-1)).toEqual({ method: 'POST', path: '/api/shoots/1/clusters/1/assign', body: { person_id: 4 } });
    expect(keys(hook.result.current.groups)).toEqual(['c2:1', 'c3:1']);
    expect(onNamed).toHaveBeenCalledWith(expect.objectContaining({ key: 'c1' }), 'mia', 'c2');
    // the typed text stays
    expect(hook.result.current.typed).toEqual({ c1: '  mia ' });
  });

  it('leaves the card as it was when a call fails, and sends nothing for a blank name', async () => {
    const { hook, toast } = await renderGroups({ ignoredToast: 'Gruppe ausgeblendet' });
    failing = '/api/shoots/1/clusters/2/ignore';
    act(() => hook.result.current.onIgnore(hook.result.current.groups[1]!));
    act(() => hook.result.current.onType('c3', '   '));
    act(() => hook.result.current.onName(hook.result.current.groups[2]!));
    await settle();
    expect(keys(hook.result.current.groups)).toEqual(['c1:2', 'c2:1', 'c3:1']);
    expect(toast).not.toHaveBeenCalled();
    expect(sent.filter((r) => r.path.endsWith('/assign'))).toEqual([]);
  });

  it('keeps its handlers while the page draws again with new options and typed text', async () => {
    const { hook, options } = await renderGroups();
    const before = hook.result.current;
    act(() => before.onType('c1', 'M'));
    hook.rerender({ ...options, personRef: (name) => ({ name }), onNamed: vi.fn() });
    const after = hook.result.current;
    expect(after.typed).toEqual({ c1: 'M' });
    for (const handler of ['onType', 'onName', 'onIgnore', 'onTakeOut', 'reload'] as const) expect(after[handler]).toBe(before[handler]);
  });

  it('drops an answer for a shoot that is no longer shown', async () => {
    const { hook, options } = await renderGroups({ shootId: null });
    expect(hook.result.current.groups).toEqual([]);
    hook.rerender({ ...options, shootId: 1 });
    hook.rerender({ ...options, shootId: 2 });
    await settle();
    // the answer for shoot 1 came while shoot 2 was shown
    expect(keys(hook.result.current.groups)).toEqual([]);
  });
});
