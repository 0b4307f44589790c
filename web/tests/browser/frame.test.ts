// The frame in Chromium against the demo backend: sidebar, live events, job activity, the
// failed-job box, toasts and bad input from the backend.
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { closeOpenPages, launchChromium, openPage, pauseClockAhead, requestsTo, startBackend, until, type Backend } from './harness';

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
beforeEach(() => backend.reset());
afterEach(closeOpenPages);

const shoot = (id: number) => ({ id, name: `Shoot ${id}`, folder: `/fotos/shoot-${id}`, cover: null, job_id: null, n: 10 });
const job = (over: Record<string, unknown>) => ({
  id: 50,
  kind: 'people',
  status: 'running',
  progress: 0,
  total: 10,
  message: 'alt',
  error: null,
  ...over,
});

async function openFrame(options: Parameters<typeof openPage>[2] = {}) {
  const opened = await openPage(browser, backend, options);
  await opened.page.locator('.sidebar').waitFor();
  return opened;
}

const texts = (page: Page, selector: string) => page.locator(selector).allTextContents();
// The width of the progress bar of the n-th job in the activity strip.
const barWidth = (page: Page, n = 0) =>
  page
    .locator('.act .bar > div')
    .nth(n)
    .evaluate((el) => (el as HTMLElement).style.width);

describe('sidebar', () => {
  it('shows the brand, the navigation and the latest shoots of the demo data', async () => {
    const { page, errors, close } = await openFrame();
    expect(await page.locator('.brand').textContent()).toBe('Fotivela');
    expect(await page.locator('.brand img').getAttribute('src')).toBe('/mark.svg');
    expect(await page.locator('.drag').getAttribute('data-fotivela-drag-region')).toBe('');
    expect(await texts(page, '.sidebar nav button')).toEqual(['⌂Start', '☺Personen', '⚙Einstellungen']);
    expect(await texts(page, '.sidebar nav button.active')).toEqual(['⌂Start']);
    await until(
      () => texts(page, '.recent button'),
      (list) => list.length === 3,
    );
    expect(await texts(page, '.recent button')).toEqual(['Hallenturnier Baden', 'Volley Smash – Cupfinal', 'FC Wettingen U17 – Heimspiel']);
    expect(await page.locator('.recent button').first().getAttribute('title')).toBe('/home/demo/Bilder/2026-12-05 Hallenturnier Baden');
    expect(await page.locator('.app').getAttribute('class')).toBe('app');

    await page.locator('.recent button', { hasText: 'Volley' }).click();
    await page.locator('.lib-title h1', { hasText: 'Volley Smash – Cupfinal' }).waitFor();
    expect(await texts(page, '.recent button.active')).toEqual(['Volley Smash – Cupfinal']);
    expect(await page.locator('.sidebar nav button.active').count()).toBe(0);
    await page.locator('.sidebar nav button', { hasText: 'Personen' }).click();
    await page.getByRole('heading', { name: 'Personen', exact: true }).waitFor();
    expect(await texts(page, '.sidebar nav button.active')).toEqual(['☺Personen']);
    expect(errors).toEqual([]);
    await close();
  });

  it.each([
    [7, 6],
    [0, 0],
  ])('with %i shoots it lists %i', async (count, listed) => {
    await backend.setData({ shoots: Array.from({ length: count }, (_, i) => shoot(i + 1)) });
    const { page, close } = await openFrame();
    // the frame's load of the latest shoots, and the home page's own
    await until(
      () => requestsTo(backend, '/api/shoots'),
      (r) => r.length === 2,
    );
    await until(
      () => page.locator('.recent button').count(),
      (n) => n === listed,
    );
    expect(await page.getByText('Letzte Shoots').count()).toBe(listed > 0 ? 1 : 0);
    if (listed) expect(await texts(page, '.recent button')).toEqual(['Shoot 1', 'Shoot 2', 'Shoot 3', 'Shoot 4', 'Shoot 5', 'Shoot 6']);
    await close();
  });

  it('loads none of the four framework modules in a plain browser', async () => {
    const scripts: string[] = [];
    const { page, close } = await openFrame({ beforeLoad: async (p) => void p.on('request', (r) => scripts.push(r.url())) });
    await page.locator('.sidebar nav button', { hasText: 'Einstellungen' }).click();
    await page.locator('.sidebar nav button', { hasText: 'Start' }).click();
    expect(scripts.filter((u) => /\/assets\/(core|event|webview|dialog)-/.test(u))).toEqual([]);
    // only the application's own scripts: its entry and the chunks of the pages it showed
    expect(scripts.filter((u) => u.endsWith('.js') && !new URL(u).pathname.startsWith('/assets/'))).toEqual([]);
    await close();
  });
});

describe('live events', () => {
  it('treats a status message that carries a job_id as a change signal, not a progress', async () => {
    await backend.setData({ jobs: [job({ id: 3, message: 'läuft' })] });
    const { page, close } = await openFrame();
    await page.locator('.act-msg', { hasText: 'läuft' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    // The first loads of the frame and of the lazily loaded home page come first, so that only
    // the signal's reloads are counted.
    await until(
      () => requestsTo(backend, '/api/shoots'),
      (r) => r.length === 2,
    );
    await backend.clearRequests();
    await backend.setData({ jobs: [job({ id: 3, message: 'neu geladen', progress: 7 })] });
    await backend.push({ message: 'status', job_id: 3, progress: 1, total: 1 });
    await page.locator('.act-msg', { hasText: 'neu geladen' }).waitFor();
    expect(await barWidth(page)).toBe('70%');
    expect((await requestsTo(backend, '/api/jobs')).length).toBe(1);
    // the frame reloads the latest shoots, the home page its shoot list
    await until(
      () => requestsTo(backend, '/api/shoots'),
      (r) => r.length === 2,
    );
    await close();
  });

  it.each([
    ['is empty', ''],
    ['throws at start', 'throw new Error("kaputt");'],
  ])('runs the connection in the page when the worker script %s', async (_, script) => {
    await backend.setData({ jobs: [job({ id: 3, message: 'läuft' })] });
    const beforeLoad = async (p: Page) => {
      await p.route(/\/liveWorker-[^/]*\.js$/, (route) => route.fulfill({ contentType: 'text/javascript', body: script }));
    };
    const { page, close } = await openFrame({ beforeLoad });
    await page.locator('.act-msg', { hasText: 'läuft' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.setData({ jobs: [job({ id: 3, message: 'neu geladen' })] });
    await backend.push({ message: 'status' });
    await page.locator('.act-msg', { hasText: 'neu geladen' }).waitFor();
    await close();
  });

  it('applies a batch of progress: the latest of three events, only for listed jobs, keeping a missing message', async () => {
    await backend.setData({ jobs: [job({ id: 50 }), job({ id: 51, status: 'queued', message: '', total: 0, progress: 0 })] });
    const { page, errors, close } = await openFrame();
    await page.locator('.act-msg', { hasText: 'alt' }).waitFor();
    expect(await texts(page, '.act-msg')).toEqual(['alt', 'Arbeite …']);
    expect(await barWidth(page, 1)).toBe('5%');
    await page.evaluate(() => {
      const w = window as unknown as { shown: string[] };
      w.shown = [];
      new MutationObserver(() => w.shown.push(document.querySelector('.act-msg')?.textContent ?? '')).observe(document.body, {
        subtree: true,
        characterData: true,
        childList: true,
      });
    });
    await until(backend.sockets, (s) => s.open === 1);
    await backend.push(
      { job_id: 50, progress: 1, total: 10, message: 'eins' },
      { job_id: 99, progress: 1, total: 2, message: 'fremd' },
      { job_id: 50, progress: 2, total: 10, message: 'zwei' },
      { job_id: '51', progress: 5, total: 10, message: 'Text statt Zahl' },
      { job_id: 50, progress: 3, total: 10, message: 'drei' },
    );
    await page.locator('.act-msg', { hasText: 'drei' }).waitFor();
    const shown = await page.evaluate(() => (window as unknown as { shown: string[] }).shown);
    expect(shown).not.toContain('eins');
    expect(shown).not.toContain('zwei');
    expect(await texts(page, '.act-msg')).toEqual(['drei', 'Arbeite …']);
    expect(await barWidth(page)).toBe('30%');

    await backend.push({ job_id: 50, progress: 12, total: 10 }, { job_id: 51, progress: 4, total: 0, message: null });
    await until(
      () => barWidth(page),
      (w) => w === '120%',
    );
    expect(await texts(page, '.act-msg')).toEqual(['drei', 'Arbeite …']);
    expect(await barWidth(page, 1)).toBe('5%');
    expect(errors).toEqual([]);
    await close();
  });

  it('keeps the message of an earlier event of the batch when the latest has none', async () => {
    await backend.setData({ jobs: [job({ id: 50 })] });
    const { page, close } = await openFrame();
    await page.locator('.act-msg', { hasText: 'alt' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.push({ job_id: 50, progress: 1, total: 10, message: 'Bild 1 von 10' }, { job_id: 50, progress: 2, total: 10 });
    await until(
      () => barWidth(page),
      (w) => w === '20%',
    );
    expect(await texts(page, '.act-msg')).toEqual(['Bild 1 von 10']);
    await close();
  });

  it('drops the progress of a job not yet listed; once listed, it shows progress from the next event on', async () => {
    await backend.setData({ jobs: [job({ id: 81, message: 'anderer' })] });
    const { page, close } = await openFrame();
    await page.locator('.act-msg', { hasText: 'anderer' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    // One batch: the listed job's event shows that the batch was applied.
    await backend.push(
      { job_id: 80, progress: 3, total: 4, message: 'zu früh' },
      { job_id: 81, progress: 1, total: 10, message: 'angewandt' },
    );
    await page.locator('.act-msg', { hasText: 'angewandt' }).waitFor();
    await backend.setData({ jobs: [job({ id: 80, message: 'gelistet', progress: 0, total: 4 })] });
    await backend.push({ message: 'status' });
    await page.locator('.act-msg', { hasText: 'gelistet' }).waitFor();
    expect(await barWidth(page)).toBe('0%');
    await backend.push({ job_id: 80, progress: 2, total: 4, message: 'jetzt' });
    await page.locator('.act-msg', { hasText: 'jetzt' }).waitFor();
    expect(await barWidth(page)).toBe('50%');
    await close();
  });

  it('survives bad input: non-JSON and odd values on the socket, broken job and shoot lists', async () => {
    const { page, errors, close } = await openFrame();
    await until(
      () => page.locator('.recent button').count(),
      (n) => n === 3,
    );
    await until(backend.sockets, (s) => s.open === 1);
    await backend.fail({ path: '/api/jobs', status: 200, body: 'kein JSON' });
    await backend.fail({ path: '/api/shoots', status: 200, body: '{"shoots":[]}' });
    await backend.push('kein JSON', 'null', '42', '[1,2]', '"status"', { message: 'status' });
    await until(
      () => requestsTo(backend, '/api/jobs'),
      (r) => r.length >= 2,
    );
    await backend.clearFailures();
    await backend.fail({ path: '/api/jobs', status: 500, detail: 'kaputt' });
    await backend.fail({ path: '/api/shoots', status: 200, body: '[null, 5, {"id": 9, "name": "Neu", "folder": "/f"}]' });
    await backend.push({ message: 'status' });
    await until(
      () => texts(page, '.recent button'),
      (list) => list.length === 1 && list[0] === 'Neu',
    );
    expect(await page.locator('.act.error').count()).toBe(1); // the earlier job list stays
    await page.locator('.sidebar nav button', { hasText: 'Personen' }).click();
    await page.getByRole('heading', { name: 'Personen', exact: true }).waitFor();
    expect(errors).toEqual([]);
    await close();
  });
});

describe('activity', () => {
  it('shows the failed-job box while nothing runs; a click toasts the first line and opens the settings', async () => {
    const { page, errors, close } = await openFrame();
    const box = page.locator('.act.error');
    await box.waitFor();
    expect(await box.textContent()).toBe('Letzte Aufgabe fehlgeschlagen – Protokoll');
    expect(await box.getAttribute('title')).toContain('Gesichtserkennung abgebrochen: Modell konnte nicht geladen werden\nTraceback');
    await box.click();
    await page.getByRole('heading', { name: 'Einstellungen' }).waitFor();
    expect(await texts(page, '.toast.error')).toEqual(['Gesichtserkennung abgebrochen: Modell konnte nicht geladen werden']);

    await until(backend.sockets, (s) => s.open === 1);
    await backend.outcomes([{ kind: 'people', hold: true, total: 2, stepMs: 50 }]);
    await page.evaluate(() => fetch('/api/shoots/2/run/people', { method: 'POST' }));
    await until(
      () => box.count(),
      (n) => n === 0,
    );
    expect(errors).toEqual([]);
    await close();
  });

  it('refers to the first failed job of the list and shows "Fehler" when it has no error text', async () => {
    await backend.setData({
      jobs: [
        job({ id: 8, status: 'done' }),
        job({ id: 7, status: 'failed', error: null }),
        job({ id: 6, status: 'failed', error: 'zweiter' }),
      ],
    });
    const { page, close } = await openFrame();
    await page.locator('.act.error').click();
    await page.locator('.toast.error').waitFor();
    expect(await texts(page, '.toast.error')).toEqual(['Fehler']);
    await close();
  });

  it('finishes a style training early: POST with {}, toast, job list reloaded; a failure shows nothing', async () => {
    await backend.setData({
      jobs: [job({ id: 60, kind: 'train_profile', message: 'Stil lernen: Bild 4 von 40', total: 40, progress: 4 })],
    });
    const { page, errors, close } = await openFrame();
    const finish = page.getByRole('button', { name: 'Jetzt fertigstellen' });
    await finish.waitFor();
    expect(await finish.getAttribute('title')).toBe('Mit den bisher analysierten Bildern den Stil jetzt erstellen');
    expect(await finish.getAttribute('class')).toBe('link small');

    await backend.fail({ path: '/api/jobs/60/finish', status: 500, detail: 'nein', times: 1 });
    await backend.clearRequests();
    await finish.click();
    await until(
      () => requestsTo(backend, '/api/jobs/60/finish'),
      (r) => r.length === 1,
    );
    await page.evaluate(() => fetch('/api/health'));
    await until(
      () => requestsTo(backend, '/api/health'),
      (r) => r.length === 1,
    );
    expect(await page.locator('.toast').count()).toBe(0);
    expect((await requestsTo(backend, '/api/jobs')).length).toBe(0);

    await finish.click();
    await page.locator('.toast.ok', { hasText: 'Stil wird mit den bisher analysierten Bildern fertiggestellt' }).waitFor();
    const posts = await requestsTo(backend, '/api/jobs/60/finish');
    expect(posts.map((r) => [r.method, r.body, r.contentType])).toEqual([
      ['POST', '{}', 'application/json'],
      ['POST', '{}', 'application/json'],
    ]);
    await until(
      () => finish.count(),
      (n) => n === 0,
    );
    expect(errors).toEqual([]);
    await close();
  });
  it('shows a job started while a job list load hangs: the hung load holds the next one back only for a while', async () => {
    const { page, errors, close } = await openFrame();
    await page.locator('.act.error').waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.hold('/api/jobs', 'GET', 1);
    await backend.clearRequests();
    await backend.push({ message: 'status' });
    await until(
      () => requestsTo(backend, '/api/jobs'),
      (r) => r.length === 1,
    );
    // The job's start sends a change signal, whose reload waits behind the one held for ever.
    await backend.outcomes([{ kind: 'people', hold: true, total: 4, message: 'Gesichter suchen' }]);
    await page.evaluate(() => fetch('/api/shoots/2/run/people', { method: 'POST' }));
    await page.locator('.act:not(.error)').waitFor();
    expect((await requestsTo(backend, '/api/jobs')).length).toBeGreaterThanOrEqual(2);
    expect(await page.locator('.act.error').count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});

describe('toasts', () => {
  it('an "ok" toast stays 4000 ms, an "error" toast 8000 ms', async () => {
    await backend.setData({
      jobs: [job({ id: 60, kind: 'train_profile', total: 40, progress: 4 }), job({ id: 61, status: 'failed', error: 'kaputt' })],
    });
    const { page, close } = await openFrame({ ownContext: true, beforeLoad: (p) => p.clock.install() });
    // Time stands still from here on and moves only by runFor.
    await pauseClockAhead(page, 2000);
    await page.getByRole('button', { name: 'Jetzt fertigstellen' }).click();
    await page.locator('.toast.ok').waitFor();
    await page.locator('.act.error').click();
    await page.locator('.toast.error').waitFor();
    expect(await texts(page, '.toasts .toast')).toEqual(['Stil wird mit den bisher analysierten Bildern fertiggestellt', 'kaputt']);
    await page.clock.runFor(3900);
    expect(await page.locator('.toast').count()).toBe(2);
    await page.clock.runFor(200);
    await until(
      () => page.locator('.toast.ok').count(),
      (n) => n === 0,
    );
    expect(await page.locator('.toast.error').count()).toBe(1);
    await page.clock.runFor(4000);
    await until(
      () => page.locator('.toast').count(),
      (n) => n === 0,
    );
    await close();
  });
});
