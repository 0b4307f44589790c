import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pageErrorText, routeKey } from './pageError';
import { WebApp } from './WebApp';

// The settings page stands in for any page that throws while rendering.
vi.mock('../pages/settings/SettingsPage', () => ({
  SettingsPage: () => {
    throw new Error('Abschnitt develop ist kaputt');
  },
}));

class SilentSocket {
  onmessage: unknown = null;
  onclose: unknown = null;
  onerror: unknown = null;
  close() {}
}

const answers: Record<string, unknown> = {
  '/api/health': { status: 'ok' },
  '/api/jobs': [],
  '/api/shoots': [],
  '/api/overview': { teams: [], persons: 3, catalogs: [] },
};

beforeEach(() => {
  vi.stubGlobal('WebSocket', SilentSocket);
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => new Response(JSON.stringify(answers[url] ?? {}), { status: 200 })),
  );
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('a page that fails while rendering', () => {
  it('shows its error in place of the page, keeps the sidebar, and the sidebar leads to a working page', async () => {
    const { container } = render(<WebApp />);
    const nav = (label: string) => screen.getByRole('button', { name: new RegExp(label) });
    // the pages come as their own chunks, which take longer than a second on a busy machine
    const waitLong = { timeout: 10_000 };
    await screen.findByText('Personen benennen', {}, waitLong);
    await act(async () => fireEvent.click(nav('Einstellungen')));
    await screen.findByText('Diese Seite konnte nicht angezeigt werden', {}, waitLong);
    expect(container.querySelector('main h1')?.textContent).toBe('Diese Seite konnte nicht angezeigt werden');
    expect(container.querySelector('main .error')?.textContent).toBe('Abschnitt develop ist kaputt');
    expect(container.querySelector('.sidebar nav')?.textContent).toContain('Start');
    expect(nav('Einstellungen').className).toBe('active');

    await act(async () => fireEvent.click(nav('Start')));
    await screen.findByText('Personen benennen', {}, waitLong);
    expect(container.querySelector('main h1')?.textContent).toBe('Personen benennen');
    expect(container.querySelector('main .error')).toBeNull();
    // bounded by its three waits, not by the default time of a test
  }, 40_000);
});

describe('page error text', () => {
  it.each([
    ['an error', new TypeError('x is undefined'), 'x is undefined'],
    ['an error without message', new Error(''), 'Unbekannter Fehler'],
    ['a text', 'kaputt', 'kaputt'],
    ['undefined', undefined, 'undefined'],
    [
      'a value that cannot be made text',
      {
        toString: () => {
          throw new Error('nein');
        },
      },
      'Unbekannter Fehler',
    ],
  ])('%s', (_, error, text) => expect(pageErrorText(error)).toBe(text));

  it('keys the boundary by route, one shoot apart from the other', () => {
    expect([routeKey({ name: 'home' }), routeKey({ name: 'shoot', id: 1 }), routeKey({ name: 'shoot', id: 2 })]).toEqual([
      'home',
      'shoot:1',
      'shoot:2',
    ]);
  });
});
