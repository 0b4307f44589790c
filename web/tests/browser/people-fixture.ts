// The people page in headless Chromium against the demo backend, in the plain-browser mode or
// in the shell's mode: a stand-in for the shell's injected bridge (setup status, event
// subscriptions, the choosers' answers and file drops), with the backend's fixed address
// 127.0.0.1:8765 routed to the demo backend's own port.
import { chromium, type Browser, type Page } from 'playwright-core';
import { WebSocket } from 'ws';

interface DemoBackend {
  listen(): Promise<{ port: number; url: string }>;
  close(): Promise<void>;
}
// The demo backend is plain JavaScript without type declarations.
async function demoBackend(stepMs: number): Promise<DemoBackend> {
  const where = new URL('../../../tools/demo-backend/backend.js', import.meta.url).href;
  const { createDemoBackend } = (await import(/* @vite-ignore */ where)) as {
    createDemoBackend: (options: { port: number; stepMs: number }) => DemoBackend;
  };
  return createDemoBackend({ port: 0, stepMs });
}

export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export interface LoggedRequest {
  method: string;
  path: string;
  contentType: string | null;
  body: string | null;
}

const shellAddress = 'http://127.0.0.1:8765';

// Runs in the page before its scripts: the injected bridge as docs/ipc.md describes it.
function installBridge() {
  const callbacks = new Map<number, (payload: unknown) => void>();
  const listeners: { event: string; handler: number; id: number }[] = [];
  const dialogAnswers: unknown[] = [];
  const dialogCalls: unknown[] = [];
  let next = 1;
  const bridge = {
    invoke(cmd: string, args: Record<string, unknown> = {}): Promise<unknown> {
      switch (cmd) {
        case 'setup_status':
          return Promise.resolve({ stage: 'bereit', message: 'Entwicklungsmodus', progress: 1, done: true, error: false });
        case 'plugin:event|listen': {
          const id = next++;
          listeners.push({ event: String(args.event), handler: Number(args.handler), id });
          return Promise.resolve(id);
        }
        case 'plugin:event|unlisten': {
          const i = listeners.findIndex((l) => l.id === args.eventId);
          if (i >= 0) listeners.splice(i, 1);
          return Promise.resolve(null);
        }
        case 'plugin:dialog|open':
          dialogCalls.push(args.options);
          return Promise.resolve(dialogAnswers.length > 0 ? dialogAnswers.shift() : null);
        default:
          return Promise.reject(new Error(`command ${cmd} not found`));
      }
    },
    registerCallback(fn: (payload: unknown) => void) {
      const id = next++;
      callbacks.set(id, fn);
      return id;
    },
    unregisterCallback(id: number) {
      callbacks.delete(id);
    },
    dispatch({ callback, payload }: { callback: number; payload: unknown }) {
      callbacks.get(callback)?.(payload);
    },
  };
  Object.defineProperty(window, '__FOTIVELA_IPC__', { value: bridge, enumerable: false });
  Object.assign(window, {
    __testEmit(event: string, payload: unknown) {
      for (const l of listeners.filter((x) => x.event === event)) {
        bridge.dispatch({ callback: l.handler, payload: { event, id: l.id, payload } });
      }
      return listeners.filter((x) => x.event === event).length;
    },
    __testDialogAnswer(answer: unknown) {
      dialogAnswers.push(answer);
    },
    __testDialogCalls: dialogCalls,
    __testListening: (event: string) => listeners.some((l) => l.event === event),
  });
}

export interface PeopleFixture {
  browser: Browser;
  page: Page;
  url: string;
  control: <T = unknown>(method: string, path: string, body?: unknown) => Promise<T>;
  requests: (filter?: (r: LoggedRequest) => boolean) => Promise<LoggedRequest[]>;
  /** Opens the interface and the people page; `shell` emulates the desktop shell. */
  open: (options?: { shell?: boolean; width?: number }) => Promise<Page>;
  drop: (paths: string[]) => Promise<void>;
  /** Runs the action, waits for the backend's answer to the call and for the page to render it. */
  answered: (method: string, path: string, action: () => Promise<unknown>) => Promise<void>;
  answerDialog: (answer: string | null) => Promise<void>;
  close: () => Promise<void>;
}

export async function startPeopleFixture(stepMs = 60): Promise<PeopleFixture> {
  const demo = await demoBackend(stepMs);
  const { url, port } = await demo.listen();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs, headless: true });
  const pages = new Map<string, Page>();
  const fixture: PeopleFixture = {
    browser,
    page: undefined as unknown as Page,
    url,
    async control(method, path, body) {
      const res = await fetch(`${url}/__control${path}`, {
        method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      if (!res.ok) throw new Error(`control ${method} ${path}: ${res.status} ${await res.text()}`);
      return (await res.json()) as never;
    },
    async requests(filter = () => true) {
      const all = await fixture.control<LoggedRequest[]>('GET', '/requests');
      return all.filter(filter);
    },
    // One page per mode, kept across tests (a new page is slow to start); every open loads
    // the interface afresh.
    async open({ shell = false, width = 1480 } = {}) {
      const mode = shell ? 'shell' : 'plain';
      let page = pages.get(mode);
      if (!page) {
        page = await browser.newPage({ viewport: { width, height: 940 } });
        if (shell) {
          await page.addInitScript(installBridge);
          await page.route(`${shellAddress}/**`, async (route) => {
            const target = route.request().url().replace(shellAddress, url);
            const answer = await route.fetch({ url: target });
            await route.fulfill({ response: answer });
          });
          // The live connection goes to the demo backend; the page never sends on it.
          await page.routeWebSocket('ws://127.0.0.1:8765/api/ws', (route) => {
            const upstream = new WebSocket(`ws://127.0.0.1:${port}/api/ws`);
            upstream.on('message', (data) => route.send(data.toString()));
            upstream.on('close', () => route.close());
            route.onClose(() => upstream.close());
          });
        }
        pages.set(mode, page);
      }
      page.removeAllListeners('dialog');
      await page.setViewportSize({ width, height: 940 });
      fixture.page = page;
      await page.goto(`${url}/`);
      await page.locator('nav button', { hasText: 'Personen' }).click();
      await page.locator('.page.people').waitFor();
      return page;
    },
    async drop(paths) {
      const page = fixture.page;
      await page.waitForFunction(() =>
        (window as never as { __testListening: (e: string) => boolean }).__testListening('fotivela://drag-drop'),
      );
      await page.evaluate((list) => {
        const w = window as never as { __testEmit: (e: string, p: unknown) => number };
        w.__testEmit('fotivela://drag-enter', { paths: list, position: { x: 10, y: 10 } });
        w.__testEmit('fotivela://drag-drop', { paths: list, position: { x: 10, y: 10 } });
      }, paths);
    },
    async answered(method, path, action) {
      const page = fixture.page;
      const answer = page.waitForResponse((r) => r.request().method() === method && new URL(r.url()).pathname === path);
      await action();
      await answer;
      await page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
    },
    async answerDialog(answer) {
      await fixture.page.evaluate((a) => (window as never as { __testDialogAnswer: (x: unknown) => void }).__testDialogAnswer(a), answer);
    },
    async close() {
      await browser.close();
      await demo.close();
    },
  };
  return fixture;
}

export const bodyOf = (r: LoggedRequest) => (r.body === null ? null : (JSON.parse(r.body) as Record<string, unknown>));

// Polls until the check holds; a deadline only turns a hang into a failure.
export async function eventually<T>(check: () => Promise<T | undefined | null | false>, what: string, ms = 15_000): Promise<T> {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`nicht eingetreten: ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
