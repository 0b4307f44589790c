// Opening the settings page and reading what it sent, shared by the settings test files.
import type { Page } from 'playwright-core';
import type { Harness } from './harness';

export interface RecordedRequest {
  method: string;
  path: string;
  body: string | null;
}

export function settingsPage(h: Harness) {
  let page: Page | null = null;
  let closeContext: () => Promise<void> = async () => {};

  const requests = async () => (await h.control('GET', '/requests')) as RecordedRequest[];
  const bodiesOf = async (method: string, path: string) =>
    (await requests()).filter((r) => r.method === method && r.path === path).map((r) => JSON.parse(r.body ?? 'null'));

  // A fresh seeded backend with the given data and control calls in place, the page on the route.
  async function open(
    data: Record<string, unknown> = {},
    {
      clipboard = false,
      waitForPage = true,
      before = async (): Promise<unknown> => undefined,
      initScript = undefined as (() => void) | undefined,
    } = {},
  ): Promise<Page> {
    await h.control('POST', '/reset');
    if (Object.keys(data).length > 0) await h.control('PUT', '/data', data);
    await before();
    const opened = await h.newPage({ clipboard });
    page = opened.page;
    closeContext = () => opened.context.close();
    if (initScript !== undefined) await page.addInitScript(initScript);
    await page.goto(h.url);
    await page.locator('.sidebar').waitFor();
    await h.control('DELETE', '/requests');
    await page.locator('nav button', { hasText: 'Einstellungen' }).click();
    if (waitForPage) await page.locator('.logpanel').waitFor();
    return page;
  }

  const current = () => {
    if (page === null) throw new Error('settings page not open');
    return page;
  };

  return {
    open,
    close: () => closeContext(),
    requests,
    bodiesOf,
    row: (label: string) => current().locator('.setting', { has: current().locator('b', { hasText: label }) }),
    toast: (text: string, kind = 'ok') => current().locator(`.toast.${kind}`, { hasText: text }),
  };
}
