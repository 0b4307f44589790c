import { afterEach, describe, expect, it, vi } from 'vitest';
import type { KeywordState } from '../api';
import { applyKeyword } from './applyKeyword';

afterEach(() => vi.unstubAllGlobals());

function backend(status = 200, body = '{"ok":true}') {
  const fetch = vi.fn(async () => new Response(body, { status }));
  vi.stubGlobal('fetch', fetch);
  return fetch;
}

describe('giving a keyword to pictures or taking it away', () => {
  it.each<[string, number[], KeywordState, string[]]>([
    ['  Fans ', [4], 'manual', ['„Fans“ für 1 Bild']],
    ['Fans', [4, 5], 'manual', ['„Fans“ für 2 Bilder']],
    ['Fans', [4, 5], 'remove', []],
  ])('"%s" for %o (%s)', async (name, ids, state, toasts) => {
    const fetch = backend();
    const toast = vi.fn();
    const reload = vi.fn();
    await applyKeyword({ toast }, reload, name, ids, state);
    expect(fetch).toHaveBeenCalledOnce();
    const [, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(JSON.parse(init.body as string)).toEqual({ name: name.trim(), image_ids: ids, state });
    expect(toast.mock.calls.map((c) => c[0])).toEqual(toasts);
    expect(reload).toHaveBeenCalledOnce();
  });

  it.each<[string, number[]]>([
    ['   ', [1]],
    ['Fans', []],
  ])('does nothing for "%s" and %o', async (name, ids) => {
    const fetch = backend();
    const reload = vi.fn();
    await applyKeyword({ toast: vi.fn() }, reload, name, ids);
    expect(fetch).not.toHaveBeenCalled();
    expect(reload).not.toHaveBeenCalled();
  });

  it('shows the error and does not reload when the call fails', async () => {
    backend(400, '{"detail":"Stichwort ungültig"}');
    const toast = vi.fn();
    const reload = vi.fn();
    await applyKeyword({ toast }, reload, 'x', [1]);
    expect(toast).toHaveBeenCalledWith('Stichwort ungültig', 'error');
    expect(reload).not.toHaveBeenCalled();
  });
});
