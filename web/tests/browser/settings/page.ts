// Opening the settings page and reading what it sent, shared by the settings test files.
import type { Browser, Page } from 'playwright-core';
import { openPage, until, type Backend } from '../harness';

// The control calls the shared harness does not name: held calls and the whole state.
export async function control(backend: Backend, method: string, route: string, body?: unknown): Promise<unknown> {
  const res = await fetch(`${backend.url}/__control${route}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!res.ok) throw new Error(`control ${method} ${route}: ${res.status} ${await res.text()}`);
  return res.json();
}

export interface SettingsOpenOptions {
  clipboard?: boolean;
  waitForPage?: boolean;
  // Runs after the backend was reset and given its data, before the page loads.
  before?: () => Promise<unknown>;
  initScript?: () => void;
  viewport?: { width: number; height: number };
}

const isPictureAddress = (path: string) => /^\/api\/(images|faces|persons)\/[^/]+\/(thumb|preview|crop|face)\b/.test(path);

export function settingsPage(browser: Browser, backend: Backend) {
  let page: Page | null = null;
  let closePage: () => Promise<void> = async () => {};
  let pageErrors: string[] = [];

  const bodiesOf = async (method: string, path: string) =>
    (await backend.requests()).filter((r) => r.method === method && r.path === path).map((r) => JSON.parse(r.body ?? 'null'));

  // A fresh seeded backend with the given data and control calls in place, the page on the route.
  async function open(data: Record<string, unknown> = {}, options: SettingsOpenOptions = {}): Promise<Page> {
    const { clipboard = false, waitForPage = true, before, initScript, viewport } = options;
    await backend.reset();
    if (Object.keys(data).length > 0) await backend.setData(data);
    await before?.();
    const opened = await openPage(browser, backend, {
      ownContext: clipboard || initScript !== undefined,
      viewport,
      beforeLoad: async (p) => {
        if (clipboard) await p.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: backend.url });
        if (initScript !== undefined) await p.addInitScript(initScript);
      },
    });
    page = opened.page;
    closePage = opened.close;
    pageErrors = opened.errors;
    await page.locator('.sidebar').waitFor();
    // The start's own calls (the frame's jobs and latest shoots, the home page's overview and
    // shoots) can still be on their way when the sidebar shows; they must not land among the
    // settings page's calls.
    await until(
      () => backend.requests(),
      (all) => {
        const count = (path: string) => all.filter((r) => r.path === path).length;
        return count('/api/jobs') >= 1 && count('/api/overview') >= 1 && count('/api/shoots') >= 2;
      },
    );
    await backend.clearRequests();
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
    // Closes the page; a script error the page raised meanwhile fails the test.
    close: async () => {
      await closePage();
      if (pageErrors.length > 0) throw new Error(`page errors: ${pageErrors.join('; ')}`);
    },
    // The calls of the page's data; pictures still loading from the home page are left out.
    requests: async () => (await backend.requests()).filter((r) => !isPictureAddress(r.path)),
    bodiesOf,
    control: (method: string, route: string, body?: unknown) => control(backend, method, route, body),
    row: (label: string) => current().locator('.setting', { has: current().locator('b', { hasText: label }) }),
    toast: (text: string, kind = 'ok') => current().locator(`.toast.${kind}`, { hasText: text }),
  };
}
