import { act, fireEvent, render } from '@testing-library/react';
import { memo } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FaceGroupCardProps } from '../../ui/FaceGroupCard';
import { PeoplePage } from './PeoplePage';

// The group cards and the person cards the page draws, by key and by person id, one entry per
// drawing.
const drawn = vi.hoisted(() => [] as string[]);
const drawnPersons = vi.hoisted(() => [] as number[]);

vi.mock('../../ui/FaceGroupCard', async (importOriginal) => {
  const real = await importOriginal<typeof import('../../ui/FaceGroupCard')>();
  const Counted = (props: FaceGroupCardProps) => {
    drawn.push(props.group.key);
    return <real.FaceGroupCard {...props} />;
  };
  return { FaceGroupCard: memo(Counted) };
});

vi.mock('./PersonCard', async (importOriginal) => {
  const real = await importOriginal<typeof import('./PersonCard')>();
  type Props = Parameters<typeof real.PersonCard>[0];
  const Counted = (props: Props) => {
    drawnPersons.push(props.person.id);
    return <real.PersonCard {...props} />;
  };
  return { PersonCard: memo(Counted) };
});

const group = (key: string, faces: number[]) => ({
  key,
  cluster_id: Number(key.slice(1)),
  person_id: null,
  count: faces.length,
  faces: faces.map((id) => ({ id })),
});

const answers: Record<string, unknown> = {
  '/api/persons': [
    { id: 4, name: 'Mia', number: null, team: null },
    { id: 5, name: 'Lea Huber', number: '7', team: 'Zug' },
    { id: 6, name: 'Emil Frei', number: null, team: 'Aarau' },
  ],
  '/api/overview': { teams: [], persons: 1, catalogs: [] },
  '/api/shoots': [{ id: 1, name: 'Cup', n: 3, cover: null, folder: '/f', job: null }],
  '/api/shoots/1/clusters': [group('c1', [11, 12]), group('c2', [21]), group('c3', [31])],
};

beforeEach(() => {
  drawn.length = 0;
  drawnPersons.length = 0;
  vi.stubGlobal(
    'fetch',
    vi.fn(async (path: string) => new Response(JSON.stringify(answers[path] ?? { ok: true }), { status: 200 })),
  );
});
afterEach(() => vi.unstubAllGlobals());

const ctx = { go: vi.fn(), toast: vi.fn(), tick: 0, jobs: [], refreshJobs: vi.fn() };

async function renderPage() {
  const page = render(<PeoplePage ctx={ctx} setDrop={() => undefined} />);
  await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
  return page;
}

describe('the face groups of the people page', () => {
  it('draws again only the card whose name is typed', async () => {
    const { container } = await renderPage();
    expect(container.querySelectorAll('.who-card')).toHaveLength(3);
    drawn.length = 0;
    const field = container.querySelectorAll<HTMLInputElement>('.who-card input')[1]!;
    fireEvent.change(field, { target: { value: 'M' } });
    fireEvent.change(field, { target: { value: 'Mi' } });
    expect(drawn).toEqual(['c2', 'c2']);
  });

  it('loads the crops at once', async () => {
    const { container } = await renderPage();
    const crops = [...container.querySelectorAll('.who-card .face-x img')];
    expect(crops.map((img) => img.getAttribute('src'))).toEqual([
      '/api/faces/11/crop',
      '/api/faces/12/crop',
      '/api/faces/21/crop',
      '/api/faces/31/crop',
    ]);
    expect(crops.filter((img) => img.hasAttribute('loading'))).toEqual([]);
  });
});

describe('typing on the people page', () => {
  const offered = (container: HTMLElement) => [...container.querySelectorAll('#persons option')].map((o) => o.getAttribute('value'));

  it('offers every name while a name field is typed in, and keeps the focus there', async () => {
    const { container } = await renderPage();
    expect(offered(container)).toEqual(['Mia', 'Lea Huber', 'Emil Frei']);
    const first = container.querySelector<HTMLInputElement>('.who-card input')!;
    act(() => first.focus());
    fireEvent.change(first, { target: { value: 'mi' } });
    expect(offered(container)).toEqual(['Mia', 'Lea Huber', 'Emil Frei']);
    expect(document.activeElement).toBe(first);
    expect(first.value).toBe('mi');
  });

  it('draws no person card for a key in a group field or in the team field', async () => {
    const { container } = await renderPage();
    expect(drawnPersons).toEqual([4, 5, 6]);
    drawnPersons.length = 0;
    const field = container.querySelector<HTMLInputElement>('.who-card input')!;
    fireEvent.change(field, { target: { value: 'L' } });
    fireEvent.change(container.querySelector<HTMLInputElement>('#people-team')!, { target: { value: 'Z' } });
    expect(drawnPersons).toEqual([]);
    expect([...container.querySelectorAll('.person-card .p-name')].map((n) => n.textContent)).toEqual(['Mia', 'Lea Huber', 'Emil Frei']);
  });
});

describe('the avatars under change signals', () => {
  it('are asked for anew once per GET of the persons, not once per signal folded into a GET on its way', async () => {
    const held: (() => void)[] = [];
    const fetchMock = vi.fn((path: string) => {
      const answer = () => new Response(JSON.stringify(answers[path] ?? { ok: true }), { status: 200 });
      if (path !== '/api/persons') return Promise.resolve(answer());
      return new Promise<Response>((resolve) => held.push(() => resolve(answer())));
    });
    vi.stubGlobal('fetch', fetchMock);
    const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    const page = (tick: number) => <PeoplePage ctx={{ ...ctx, tick }} setDrop={() => undefined} />;
    const { container, rerender } = render(page(0));
    await settle();
    held.shift()!();
    await settle();
    const avatar = () => container.querySelector('.person-card .avatar img')?.getAttribute('src');
    const personGets = () => fetchMock.mock.calls.filter(([path]) => path === '/api/persons').length;
    expect(avatar()).toBe('/api/persons/4/face?v=1');

    // One signal starts a GET, which is held; ten more are folded into the one that follows it.
    for (let tick = 1; tick <= 11; tick++) {
      rerender(page(tick));
      await settle();
    }
    expect(personGets()).toBe(2);
    expect(avatar()).toBe('/api/persons/4/face?v=2');
    held.shift()!();
    await settle();
    expect(personGets()).toBe(3);
    expect(avatar()).toBe('/api/persons/4/face?v=3');
    held.shift()!();
    await settle();
    expect(personGets()).toBe(3);
    expect(avatar()).toBe('/api/persons/4/face?v=3');
  });
});
