// The people page in headless Chromium against the demo backend (the shared harness), in the
// plain-browser mode or in the shell's mode with the stand-in bridge for drops and choosers.
import type { Browser, Page } from 'playwright-core';
import { launchChromium, openPage, startBackend, until, type Backend, type ReceivedRequest } from './harness';

export interface PeopleFixture {
  browser: Browser;
  backend: Backend;
  page: Page;
  url: string;
  control: <T = unknown>(method: string, path: string, body?: unknown) => Promise<T>;
  requests: (filter?: (r: ReceivedRequest) => boolean) => Promise<ReceivedRequest[]>;
  /** Opens the interface on the people page; `shell` stands in for the desktop shell, whose
   * dropped files hold `files` (path → bytes). */
  open: (options?: { shell?: boolean; width?: number; files?: Record<string, Buffer> }) => Promise<Page>;
  drop: (paths: string[]) => Promise<void>;
  answerDialog: (answer: string | null) => Promise<void>;
  dialogOptions: () => Promise<unknown[]>;
  /** Runs the action, waits for the backend's answer to the call and for the page to render it. */
  answered: (method: string, path: string, action: () => Promise<unknown>) => Promise<void>;
  close: () => Promise<void>;
}

type Opened = Awaited<ReturnType<typeof openPage>>;

export async function startPeopleFixture(stepMs = 60): Promise<PeopleFixture> {
  const backend = await startBackend(stepMs);
  const browser = await launchChromium();
  let opened: Opened | null = null;
  const current = () => {
    if (!opened) throw new Error('keine Seite offen');
    return opened;
  };

  const fixture: PeopleFixture = {
    browser,
    backend,
    page: undefined as unknown as Page,
    url: backend.url,
    async control(method, path, body) {
      const res = await fetch(`${backend.url}/__control${path}`, {
        method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      if (!res.ok) throw new Error(`control ${method} ${path}: ${res.status} ${await res.text()}`);
      return (await res.json()) as never;
    },
    async requests(filter = () => true) {
      return (await backend.requests()).filter(filter);
    },
    async open({ shell = false, width = 1480, files = {} } = {}) {
      await opened?.close();
      const base64 = Object.fromEntries(Object.entries(files).map(([path, bytes]) => [path, bytes.toString('base64')]));
      opened = await openPage(browser, backend, {
        viewport: { width, height: 940 },
        ...(shell ? { desktop: { files: base64 } } : {}),
      });
      const page = opened.page;
      fixture.page = page;
      await page.locator('nav button', { hasText: 'Personen' }).click();
      await page.locator('.page.people').waitFor();
      return page;
    },
    async drop(paths) {
      const { standIn } = current();
      await eventually(async () => (await standIn.listening()).includes('fotivela://drag-drop'), 'drop subscription');
      await standIn.emit('fotivela://drag-enter', { paths, position: { x: 10, y: 10 } });
      await standIn.emit('fotivela://drag-drop', { paths, position: { x: 10, y: 10 } });
    },
    async answerDialog(answer) {
      await current().standIn.setDialogResult(answer);
    },
    async dialogOptions() {
      return (await current().standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open').map((c) => c.args.options);
    },
    async answered(method, path, action) {
      const page = fixture.page;
      const answer = page.waitForResponse((r) => r.request().method() === method && new URL(r.url()).pathname === path);
      await action();
      await answer;
      await page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
    },
    async close() {
      await opened?.close();
      await browser.close();
      await backend.close();
    },
  };
  return fixture;
}

export const bodyOf = (r: ReceivedRequest) => (r.body === null ? null : (JSON.parse(r.body) as Record<string, unknown>));

// Polls until the check holds (harness `until`: a failure once the answer stands still).
export async function eventually<T>(check: () => Promise<T | undefined | null | false>, what: string): Promise<T> {
  try {
    return (await until(check, Boolean)) as T;
  } catch (err) {
    throw new Error(`nicht eingetreten: ${what} (${(err as Error).message})`, { cause: err });
  }
}
