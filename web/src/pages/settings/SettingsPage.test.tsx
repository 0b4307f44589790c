import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PageContext } from '../../ui';
import { SettingsPage } from './SettingsPage';

// A backend answering from a table of GET results and recording every PUT.
function stubBackend(answers: Record<string, unknown>) {
  const puts: unknown[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init?: RequestInit) => {
      if (init?.method === 'PUT') {
        puts.push(JSON.parse(String(init.body)));
        return new Response('{}', { status: 200 });
      }
      return new Response(JSON.stringify(answers[url] ?? {}), { status: 200 });
    }),
  );
  return puts;
}

const ctx = (): PageContext => ({ go: vi.fn(), toast: vi.fn(), tick: 0, jobs: [], refreshJobs: vi.fn() });

afterEach(() => vi.unstubAllGlobals());

describe('SettingsPage', () => {
  it('a settings object without the develop and culling sections still shows and saves', async () => {
    const puts = stubBackend({
      '/api/settings': { denoise: { mode: 'local' }, keywords: {}, extra: 5 },
      '/api/licenses': [],
      '/api/logs': { version: '1', platform: 'x', failed_jobs: [], log: '', dir: '/l' },
    });
    render(<SettingsPage ctx={ctx()} />);
    const straighten = await screen.findByLabelText('Schiefe Bilder begradigen');
    expect((straighten as HTMLInputElement).checked).toBe(false);
    await act(async () => fireEvent.click(straighten));
    expect(puts).toEqual([{ denoise: { mode: 'local' }, keywords: {}, extra: 5, develop: { auto_straighten: true } }]);
  });

  it('two changes in a row build on each other, each sent with the whole object', async () => {
    const puts = stubBackend({
      '/api/settings': { denoise: { mode: 'local' }, develop: { punch: 0 }, culling: {}, keywords: {} },
      '/api/licenses': [],
      '/api/logs': null,
    });
    render(<SettingsPage ctx={ctx()} />);
    const crop = await screen.findByLabelText('Zuschneiden wie ich');
    await act(async () => {
      fireEvent.click(screen.getByText('kräftig'));
      fireEvent.click(crop);
    });
    expect(puts.map((p) => (p as { develop: unknown }).develop)).toEqual([{ punch: 1.5 }, { punch: 1.5, auto_crop: true }]);
  });

  it('shows nothing while the answer is not a settings object', async () => {
    stubBackend({ '/api/settings': [], '/api/licenses': [] });
    const { container } = render(<SettingsPage ctx={ctx()} />);
    await act(async () => {});
    expect(container.innerHTML).toBe('');
  });
});
