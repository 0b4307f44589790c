import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useShootData } from './useShootData';

// The backend's answers by path; each test changes them between loads.
let answers: Record<string, unknown>;
const asked: string[] = [];

beforeEach(() => {
  asked.length = 0;
  answers = {
    '/api/shoots/7': { id: 7, name: 'Final', n: 2, cover: null, folder: '/f', job: null },
    '/api/shoots/7/images': [
      { id: 1, filename: 'a.jpg', people: ['Mia'], faces: 1, keywords: ['Jubel'] },
      { id: 2, filename: 'b.jpg', people: [], faces: 0 },
    ],
    '/api/keywords': { themes: {}, keywords: [{ name: 'Jubel' }, { name: 'Fans' }] },
  };
  vi.stubGlobal(
    'fetch',
    vi.fn(async (path: string) => {
      asked.push(path);
      return new Response(JSON.stringify(answers[path] ?? null), { status: 200 });
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

// Lets every pending answer arrive.
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

function renderCounted() {
  let renders = 0;
  const hook = renderHook(
    ({ tick }) => {
      renders += 1;
      return useShootData(7, tick);
    },
    { initialProps: { tick: 0 } },
  );
  return { hook, renders: () => renders };
}

const sorted = (paths: string[]) => [...paths].sort();

describe('what the page loads', () => {
  it('loads the shoot, its pictures and then the keyword names once when built and once on each change signal', async () => {
    const { hook } = renderCounted();
    await settle();
    expect(sorted(asked)).toEqual(['/api/keywords', '/api/shoots/7', '/api/shoots/7/images']);
    asked.length = 0;
    hook.rerender({ tick: 1 });
    await settle();
    expect(sorted(asked)).toEqual(['/api/keywords', '/api/shoots/7', '/api/shoots/7/images']);
  });

  it('still reads the keyword names when the pictures fail to load', async () => {
    answers['/api/shoots/7/images'] = { detail: 'kein Shoot' };
    renderCounted();
    await settle();
    expect(sorted(asked)).toEqual(['/api/keywords', '/api/shoots/7', '/api/shoots/7/images']);
  });
});

describe('a picture answer equal to what the page holds', () => {
  it('keeps the pictures and the keyword names and draws nothing again, while the names are still re-read', async () => {
    const { hook, renders } = renderCounted();
    await settle();
    const { pictures, keywordNames } = hook.result.current;
    expect(pictures.map((p) => p.id)).toEqual([1, 2]);
    expect(keywordNames).toEqual(['Jubel', 'Fans']);
    const before = renders();

    asked.length = 0;
    for (let poll = 0; poll < 3; poll++) {
      act(() => hook.result.current.loadPictures());
      await settle();
    }
    expect(asked).toEqual(Array(3).fill(['/api/shoots/7/images', '/api/keywords']).flat());
    expect(renders()).toBe(before);
    expect(hook.result.current.pictures).toBe(pictures);
    expect(hook.result.current.keywordNames).toBe(keywordNames);
  });

  it('takes a changed picture, keeping the records that did not change, and new keyword names', async () => {
    const { hook } = renderCounted();
    await settle();
    const { pictures } = hook.result.current;
    (answers['/api/shoots/7/images'] as { people: string[] }[])[1]!.people = ['Lea'];
    (answers['/api/keywords'] as { keywords: { name: string }[] }).keywords.push({ name: 'Block' });
    act(() => hook.result.current.loadPictures());
    await settle();
    const now = hook.result.current;
    expect(now.pictures[0]).toBe(pictures[0]);
    expect(now.pictures[1]!.people).toEqual(['Lea']);
    expect(now.keywordNames).toEqual(['Jubel', 'Fans', 'Block']);
  });
});
