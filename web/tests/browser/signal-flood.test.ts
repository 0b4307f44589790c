// Floods of change signals in Chromium against the demo backend: while a reload of one kind is on
// its way, further signals only mark that one more follows it, so the page keeps answering and
// ends showing the backend's state.
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { closeOpenPages, launchChromium, openPage, requestsTo, startBackend, until, type Backend } from './harness';

let browser: Browser;
let backend: Backend;

beforeAll(async () => {
  browser = await launchChromium();
  backend = await startBackend();
});
afterAll(async () => {
  await browser?.close();
  await backend?.close();
});
beforeEach(() => backend.reset(true));
afterEach(closeOpenPages);

interface FloodProbe {
  signals: number;
  inFlight: () => number;
  most: () => Record<string, number>;
}

// Runs in the page before its scripts: counts the change signals that reach the page, and for
// every backend path the requests on their way at the same time (the most there ever were).
function installProbe() {
  const now = new Map<string, number>();
  const most = new Map<string, number>();
  const probe = {
    signals: 0,
    inFlight: () => [...now.values()].reduce((a, b) => a + b, 0),
    most: () => Object.fromEntries(most),
  };
  Object.defineProperty(window, '__floodProbe', { value: probe });
  const nativeFetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const path = new URL(input instanceof Request ? input.url : String(input), location.href).pathname;
    now.set(path, (now.get(path) ?? 0) + 1);
    most.set(path, Math.max(most.get(path) ?? 0, now.get(path)!));
    try {
      return await nativeFetch(input, init);
    } finally {
      now.set(path, now.get(path)! - 1);
    }
  };
  // The live socket runs in a worker, which hands the page the change signals folded, a count
  // of them per message.
  const NativeWorker = window.Worker;
  window.Worker = class extends NativeWorker {
    constructor(url: string | URL, options?: WorkerOptions) {
      super(url, options);
      this.addEventListener('message', (e: MessageEvent<{ type?: unknown; count?: unknown }>) => {
        if (e.data.type === 'signal') probe.signals += typeof e.data.count === 'number' ? e.data.count : 1;
      });
    }
  };
}

type ProbeWindow = { __floodProbe: FloodProbe };
const signals = (page: Page) => page.evaluate(() => (window as unknown as ProbeWindow).__floodProbe.signals);
const inFlight = (page: Page) => page.evaluate(() => (window as unknown as ProbeWindow).__floodProbe.inFlight());
const mostAtOnce = (page: Page) => page.evaluate(() => (window as unknown as ProbeWindow).__floodProbe.most());

const shoot = (name: string) => ({ id: 1, name, folder: '/fotos/flut', cover: null, job_id: null });
const picture = (id: number) => ({ id, shoot_id: 1, filename: `IMG_${id}.JPG` });
const failedJob = { id: 9, kind: 'export', status: 'failed', progress: 0, total: 0, message: null, error: 'Platte voll', updated_at: 1 };

async function open(route: 'shoot' | 'people' | 'home') {
  const opened = await openPage(browser, backend, { beforeLoad: async (p) => void (await p.addInitScript(installProbe)) });
  const { page } = opened;
  if (route === 'shoot') {
    await page.locator('.recent button', { hasText: 'Flut' }).click();
    await page.locator('.lib-title h1').waitFor();
  } else if (route === 'people') {
    await page.locator('.sidebar nav button', { hasText: 'Personen' }).click();
    await page.getByRole('heading', { name: 'Bekannte Personen (0)' }).waitFor();
  } else {
    await page.locator('.shoot-card').waitFor();
  }
  await until(backend.sockets, (s) => s.open === 1);
  // the first loads are done before the signals come
  await until(
    () => inFlight(page),
    (n) => n === 0,
  );
  return opened;
}

describe('a flood of change signals', () => {
  it('1,000 signals a second for 10 s: the shoot page keeps answering, one reload of each kind at a time, and ends showing the backend', async () => {
    await backend.setData({ shoots: [shoot('Flut')], images: [picture(101), picture(102), picture(103)] });
    const { page, errors, close } = await open('shoot');
    // the backend changes shortly before the last signals: the flood waits for it there
    await backend.flood(1000, 10, 9500);
    const answers: number[] = [];
    let changed = false;
    for (;;) {
      const status = await backend.floodStatus();
      if (!status.running) break;
      const t0 = performance.now();
      await page.evaluate(() => 0);
      answers.push(performance.now() - t0);
      if (!changed && status.paused) {
        changed = true;
        await backend.setData({
          shoots: [shoot('Flut danach')],
          images: [picture(101), picture(102), picture(103), picture(104)],
          jobs: [failedJob],
        });
        await backend.floodResume();
      }
    }
    expect(changed).toBe(true);
    await page.locator('.lib-title h1', { hasText: 'Flut danach' }).waitFor();
    await page.locator('.lib-title', { hasText: '4 Bilder' }).waitFor();
    await page.locator('.recent button', { hasText: 'Flut danach' }).waitFor();
    await page.locator('.act.error').waitFor();
    const most = await mostAtOnce(page);
    expect(Object.entries(most).filter(([, n]) => n > 1)).toEqual([]);
    expect(errors).toEqual([]);

    const sorted = [...answers].sort((a, b) => a - b);
    const asked = (await backend.requests()).reduce<Record<string, number>>((m, r) => ({ ...m, [r.path]: (m[r.path] ?? 0) + 1 }), {});
    console.log(
      `signal flood: ${answers.length} script calls, longest answer ${sorted.at(-1)?.toFixed(0)} ms, median ${sorted[sorted.length >> 1]?.toFixed(1)} ms; requests ${JSON.stringify(asked)}`,
    );
    await close();
  });

  // The paths each page reloads on a change signal: requests while every reload is held, and in
  // all once they are let go. The frame and the home and people pages each load the shoot list,
  // so while held there are two, and afterwards each kind has made its load and one more.
  it.each([
    ['shoot page', 'shoot', { '/api/jobs': [1, 2], '/api/shoots': [1, 2], '/api/shoots/1': [1, 2], '/api/shoots/1/images': [1, 2] }],
    ['people page', 'people', { '/api/jobs': [1, 2], '/api/shoots': [2, 4], '/api/persons': [1, 2], '/api/shoots/1/clusters': [1, 2] }],
    ['home page', 'home', { '/api/jobs': [1, 2], '/api/shoots': [2, 4] }],
  ] as const)(
    'on the %s 600 signals while every reload is held cost one reload of each kind, and one more after it',
    async (_, route, kinds) => {
      await backend.setData({ shoots: [shoot('Flut')], images: [picture(101)] });
      const { page, close } = await open(route);
      const paths = Object.keys(kinds);
      const expected = (phase: 0 | 1) => Object.fromEntries(Object.entries(kinds).map(([path, counts]) => [path, counts[phase]]));
      const count = async () => Object.fromEntries(await Promise.all(paths.map(async (p) => [p, (await requestsTo(backend, p)).length])));
      await backend.clearRequests();
      for (const path of paths) await backend.hold(path);
      const before = await signals(page);
      await backend.push(...Array.from({ length: 300 }, () => ({ message: 'status' })));
      await until(
        () => signals(page),
        (n) => n >= before + 300,
      );
      await until(count, (c) => JSON.stringify(c) === JSON.stringify(expected(0)));
      // A loaded machine may hand the page the whole first round in one go, before any reload has
      // started; a second round while the reloads are held is what each must follow with one more.
      await backend.push(...Array.from({ length: 300 }, () => ({ message: 'status' })));
      await until(
        () => signals(page),
        (n) => n >= before + 600,
      );
      expect(await count()).toEqual(expected(0));

      await backend.release();
      await until(count, (c) => JSON.stringify(c) === JSON.stringify(expected(1)));
      await until(
        () => inFlight(page),
        (n) => n === 0,
      );
      expect(await count()).toEqual(expected(1));
      // the keyword names follow each answered load of the pictures, one at a time too
      if (route === 'shoot') expect((await requestsTo(backend, '/api/keywords')).length).toBeLessThanOrEqual(2);
      await close();
    },
  );
});
