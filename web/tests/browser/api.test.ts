// The backend client in Chromium against the demo backend over real HTTP and WebSocket.
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { launchChromium, openPage, pauseClockAhead, startBackend, until, workerSocketLog, type Backend } from './harness';

let browser: Browser;
let backend: Backend;
let page: Page;
let errors: string[];
let close: () => Promise<void>;

beforeAll(async () => {
  browser = await launchChromium();
  backend = await startBackend(100);
});
afterAll(async () => {
  await browser?.close();
  await backend?.close();
});
beforeEach(async () => {
  // Sockets of the previous test's page may still be closing; count from a quiet backend.
  await until(backend.sockets, (s) => s.open === 0);
  await backend.reset();
  ({ page, errors, close } = await openPage(browser, backend, { probe: true }));
});
afterEach(async () => {
  expect(errors).toEqual([]);
  await close();
});

// Runs an API call in the page and reports its value or its error message.
const outcome = (fn: string, ...args: unknown[]) =>
  page.evaluate(
    async ([name, list]) => {
      try {
        const api = window.probe as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>;
        const [obj, method] = (name as string).split('.');
        const target = method ? (api[obj!] as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>)[method]! : api[obj!]!;
        return { value: await target(...(list as unknown[])) };
      } catch (err) {
        return { error: (err as Error).message, type: (err as Error).name };
      }
    },
    [fn, args] as const,
  );

describe('apiRequest errors', () => {
  it.each([
    ['detail as text', { status: 422, detail: 'Ordner nicht gefunden' }, 'Ordner nicht gefunden'],
    ['detail as empty text', { status: 400, detail: '' }, ''],
    ['detail as list', { status: 422, detail: [{ loc: ['body'], msg: 'x' }] }, 'Fehler 422'],
    ['detail as object', { status: 409, detail: { reason: 'x' } }, 'Fehler 409'],
    ['a body that is not JSON', { status: 500, body: '<h1>Internal Server Error</h1>', contentType: 'text/html' }, 'Fehler 500'],
    ['no body', { status: 503, body: '' }, 'Fehler 503'],
  ])('%s', async (_, rule, message) => {
    await backend.fail({ path: '/api/overview', ...rule });
    expect(await outcome('apiClient.get', '/api/overview')).toEqual({ error: message, type: 'Error' });
  });

  it('a success answer with an empty body fails with the parse error', async () => {
    await backend.fail({ path: '/api/overview', status: 200, body: '' });
    const result = await outcome('apiClient.get', '/api/overview');
    expect(result).toMatchObject({ type: 'SyntaxError' });
  });

  it('a request that cannot be made fails with the network error', async () => {
    await page.route('**/api/overview', (route) => route.abort('connectionrefused'));
    expect(await outcome('apiClient.get', '/api/overview')).toMatchObject({ type: 'TypeError', error: 'Failed to fetch' });
  });
});

describe('apiRequest bodies', () => {
  it('sends "{}" with the content type for a POST without body, nothing for GET and DELETE', async () => {
    await backend.clearRequests();
    await outcome('apiClient.post', '/api/reveal', undefined);
    await outcome('apiClient.post', '/api/shoots/1/run/people');
    await outcome('apiClient.get', '/api/overview');
    await outcome('apiClient.del', '/api/keywords/3');
    const requests = await backend.requests();
    expect(requests.map(({ method, path, contentType, body }) => [method, path, contentType, body])).toEqual([
      ['POST', '/api/reveal', 'application/json', '{}'],
      ['POST', '/api/shoots/1/run/people', 'application/json', '{}'],
      ['GET', '/api/overview', null, null],
      ['DELETE', '/api/keywords/3', null, null],
    ]);
  });

  it('a DELETE answered with JSON succeeds with that value; PUT and PATCH send their bodies', async () => {
    expect(await outcome('apiClient.del', '/api/shoots/1')).toEqual({ value: { ok: true, deleted: 1 } });
    await backend.clearRequests();
    await outcome('apiClient.patch', '/api/shoots/2', { teams: [] });
    await outcome('apiClient.put', '/api/settings', { denoise: { mode: 'local' } });
    expect((await backend.requests()).map((r) => [r.method, r.body])).toEqual([
      ['PATCH', '{"teams":[]}'],
      ['PUT', '{"denoise":{"mode":"local"}}'],
    ]);
  });

  it('image addresses are relative in a plain browser and make no request', async () => {
    await backend.clearRequests();
    expect(await page.evaluate(() => window.probe.apiClient.img('/api/images/4/thumb'))).toBe('/api/images/4/thumb');
    expect(await page.evaluate(() => [window.probe.isDesktop, window.probe.apiBase])).toEqual([false, '']);
    expect(await backend.requests()).toEqual([]);
  });

  it('revealInFileManager posts the path and hands a failure to the caller', async () => {
    await backend.clearRequests();
    expect(await outcome('revealInFileManager', '/home/demo/Bilder')).toEqual({});
    expect((await backend.requests())[0]).toMatchObject({ path: '/api/reveal', body: '{"path":"/home/demo/Bilder"}' });
    expect(await outcome('revealInFileManager', '')).toEqual({ error: 'Pfad fehlt', type: 'Error' });
  });
});

describe('waitForJob', () => {
  it('returns a job that is already done after one poll, with one update', async () => {
    await backend.clearRequests();
    const result = await page.evaluate(async () => {
      const updates: unknown[] = [];
      const job = await window.probe.waitForJob(window.probe.readJobId({ job_id: 2 })!, (j) => updates.push(j.status));
      return { status: job.status, updates };
    });
    expect(result).toEqual({ status: 'done', updates: ['done'] });
    expect((await backend.requests()).filter((r) => r.path === '/api/jobs')).toHaveLength(1);
  });

  it('follows a running job to its end and returns a failed one instead of raising', async () => {
    await backend.outcomes([{ kind: 'people', status: 'failed', error: 'Kein Modell\nZeile 2', total: 4, stepMs: 150 }]);
    const result = await page.evaluate(async () => {
      const jobId = await window.probe.runPeopleRecognition(1);
      const seen: string[] = [];
      const job = await window.probe.waitForJob(jobId, (j) => seen.push(j.status));
      return { status: job.status, error: job.error, first: seen[0], last: seen.at(-1), polls: seen.length };
    });
    expect(result).toMatchObject({ status: 'failed', error: 'Kein Modell\nZeile 2', last: 'failed' });
    expect(result.polls).toBeGreaterThan(1);
  });
});

describe('connectEvents', () => {
  const collect = () =>
    page.evaluate(() => {
      const w = window as unknown as { seen: unknown[]; stop: () => void };
      w.seen = [];
      w.stop = window.probe.connectEvents((e) => w.seen.push(e));
    });
  const seen = () => page.evaluate(() => (window as unknown as { seen: unknown[] }).seen);

  it('drops a message that is not JSON and still delivers the later ones', async () => {
    await collect();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.push('kein JSON {', { message: 'status' }, { job_id: 4, progress: 1, total: 2, message: 'eins' });
    expect(await until(seen, (list) => list.length === 2)).toEqual([
      { message: 'status' },
      { job_id: 4, progress: 1, total: 2, message: 'eins' },
    ]);
    expect((await backend.sockets()).open).toBe(1);
  });

  // The delays below are measured in the page's own time: a new page with the page clock,
  // paused, which only the test moves on, so that a loaded machine cannot stretch them. It counts
  // the sockets the page makes and the closes it sees (a route of the sockets comes first: it
  // puts its own WebSocket in place). The page clock and the socket routes reach no worker, so
  // this page has none: the connection runs in the page, the same code as in the live worker.
  async function openOnPausedClock(route?: (page: Page) => Promise<void>) {
    await close();
    const beforeLoad = async (p: Page) => {
      await p.clock.install();
      await p.addInitScript(() => Reflect.deleteProperty(window, 'Worker'));
    };
    ({ page, errors, close } = await openPage(browser, backend, { probe: true, ownContext: true, beforeLoad }));
    await pauseClockAhead(page, 1000);
    await route?.(page);
    await page.evaluate(() => {
      const w = window as unknown as { socketsMade: number; socketsClosed: number };
      w.socketsMade = 0;
      w.socketsClosed = 0;
      const Original = window.WebSocket;
      window.WebSocket = class extends Original {
        constructor(url: string | URL) {
          super(url);
          w.socketsMade++;
          this.addEventListener('close', () => w.socketsClosed++);
        }
      };
    });
  }
  const made = () => page.evaluate(() => (window as unknown as { socketsMade: number }).socketsMade);
  const closed = () => page.evaluate(() => (window as unknown as { socketsClosed: number }).socketsClosed);
  // After a close the page saw: no new socket for 1499 ms, one at 1500 ms.
  async function expectReconnectAfter1500(socketsBefore: number) {
    await page.clock.runFor(1499);
    expect(await made()).toBe(socketsBefore);
    await page.clock.runFor(1);
    expect(await made()).toBe(socketsBefore + 1);
  }

  it('reconnects 1500 ms after a close by the backend', async () => {
    await openOnPausedClock();
    await collect();
    await until(backend.sockets, (s) => s.opened === 1 && s.open === 1);
    await backend.closeSockets();
    await until(closed, (n) => n === 1);
    await expectReconnectAfter1500(1);
    await until(backend.sockets, (s) => s.opened === 2 && s.open === 1);
    await backend.push({ message: 'status' });
    await until(seen, (list) => list.length === 1);
  });

  it('makes no new connection after stop, also when the close came just before it', async () => {
    await openOnPausedClock();
    await collect();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.closeSockets();
    await until(closed, (n) => n === 1);
    await page.evaluate(() => (window as unknown as { stop: () => void }).stop());
    await page.clock.runFor(10_000);
    expect(await made()).toBe(1);
    expect(await backend.sockets()).toEqual({ open: 0, opened: 1 });
  });

  it('keeps trying every 1500 ms while nothing answers the socket, with no growing delay', async () => {
    await openOnPausedClock((p) => p.routeWebSocket(/\/api\/ws$/, (ws) => ws.close({ code: 1011 })));
    await collect();
    for (let attempt = 1; attempt <= 4; attempt++) {
      await until(closed, (n) => n === attempt);
      await expectReconnectAfter1500(attempt);
    }
    await page.evaluate(() => (window as unknown as { stop: () => void }).stop());
  });

  it('gives up an upgrade that is never answered after 5 s and connects again 1500 ms later', async () => {
    await backend.hold('/api/ws', 'GET', 1);
    await openOnPausedClock();
    await collect();
    await until(backend.held, (held) => held.waiting === 1);
    await page.clock.runFor(4999);
    expect([await made(), await closed()]).toEqual([1, 0]);
    await page.clock.runFor(1);
    await until(closed, (n) => n === 1);
    await expectReconnectAfter1500(1);
    await until(backend.sockets, (s) => s.opened === 1 && s.open === 1);
    await backend.push({ message: 'status' });
    await until(seen, (list) => list.length === 1);
  });

  it('in the live worker: a close by the backend is followed by a new socket that delivers', async () => {
    await close();
    ({ page, errors, close } = await openPage(browser, backend, { probe: true, workerSockets: {} }));
    await collect();
    await until(backend.sockets, (s) => s.opened === 1 && s.open === 1);
    await backend.closeSockets();
    await until(backend.sockets, (s) => s.opened === 2 && s.open === 1);
    expect((await workerSocketLog(page)).opened).toHaveLength(2);
    await backend.push({ message: 'status' });
    expect(await until(seen, (list) => list.length === 1)).toEqual([{ message: 'status' }]);
  });
});
