import { act, fireEvent, render } from '@testing-library/react';
import { memo } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FaceGroupCardProps } from '../../ui/FaceGroupCard';
import { PeoplePage } from './PeoplePage';

// The group cards the page draws, by key, one entry per drawing.
const drawn = vi.hoisted(() => [] as string[]);

vi.mock('../../ui/FaceGroupCard', async (importOriginal) => {
  const real = await importOriginal<typeof import('../../ui/FaceGroupCard')>();
  const Counted = (props: FaceGroupCardProps) => {
    drawn.push(props.group.key);
    return <real.FaceGroupCard {...props} />;
  };
  return { FaceGroupCard: memo(Counted) };
});

const group = (key: string, faces: number[]) => ({
  key,
  cluster_id: Number(key.slice(1)),
  person_id: null,
  count: faces.length,
  faces: faces.map((id) => ({ id })),
});

const answers: Record<string, unknown> = {
  '/api/persons': [{ id: 4, name: 'Mia', number: null, team: null }],
  '/api/overview': { teams: [], persons: 1, catalogs: [] },
  '/api/shoots': [{ id: 1, name: 'Cup', n: 3, cover: null, folder: '/f', job: null }],
  '/api/shoots/1/clusters': [group('c1', [11, 12]), group('c2', [21]), group('c3', [31])],
};

beforeEach(() => {
  drawn.length = 0;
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
