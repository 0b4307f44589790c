// The start screen in Chromium: the health loop against the demo backend, the setup views
// driven by a stand-in of the shell's bridge, and the two hints.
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

const healthProbes = async () => (await requestsTo(backend, '/api/health')).length;

// Passes the health probes to the backend, but holds probe number `from` and every later one
// until released (one release a probe, in order), so that the page's count of failed probes is
// known while it waits, however slowly the test reads the page.
async function holdProbe(page: Page, from: number) {
  let seen = 0;
  let released = 0;
  const gates: { open: () => void; opened: Promise<void> }[] = [];
  const gate = (i: number) => {
    while (gates.length <= i) {
      let open!: () => void;
      const opened = new Promise<void>((r) => (open = r));
      gates.push({ open, opened });
    }
    return gates[i]!;
  };
  await page.route('**/api/health', async (route) => {
    seen += 1;
    if (seen >= from) await gate(seen - from).opened;
    await route.fallback();
  });
  return { seen: async () => seen, release: () => gate(released++).open() };
}

// Held calls of the demo backend: logged on arrival, answered only when released.
async function control(method: string, route: string, body?: unknown) {
  const res = await fetch(`${backend.url}/__control${route}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!res.ok) throw new Error(`control ${method} ${route}: ${res.status}`);
  return res.json() as Promise<unknown>;
}

describe('plain browser', () => {
  it('leaves after the first probe when the backend answers at once, with no hint', async () => {
    const { page, errors, close } = await openPage(browser, backend);
    await page.locator('.sidebar').waitFor();
    expect(await healthProbes()).toBe(1);
    expect(await page.locator('.splash').count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });

  it('waits, shows the serve hint after 21 failed probes, and leaves on the first successful one', async () => {
    await backend.fail({ path: '/api/health', status: 503, detail: 'startet noch' });
    let probes!: Awaited<ReturnType<typeof holdProbe>>;
    const { page, errors, close } = await openPage(browser, backend, {
      ownContext: true,
      beforeLoad: async (p) => {
        await p.clock.install();
        probes = await holdProbe(p, 21);
      },
    });
    const hint = page.locator('.splash .hint');
    await page.getByText('Wird gestartet …').waitFor();
    for (let probe = 1; probe <= 21; probe++) {
      await until(probes.seen, (n) => n >= probe);
      if (probe < 21) await page.clock.runFor(1000);
    }
    // The 21st probe is held: exactly 20 failures are counted, and no hint shows yet.
    await page.getByText('Wird gestartet …').waitFor();
    expect(await hint.count()).toBe(0);
    probes.release();
    await expect.poll(() => hint.textContent()).toBe('Läuft der Server? Im Terminal: fotivela serve');
    expect(await page.locator('.splash .hint code').textContent()).toBe('fotivela serve');
    // the 22nd probe waits until the backend answers
    await backend.clearFailures();
    probes.release();
    await page.clock.runFor(1000);
    await page.locator('.sidebar').waitFor();
    expect(await healthProbes()).toBe(22);
    expect(errors).toEqual([]);
    await close();
  });

  it('gives up on a probe that gets no answer after 3 s, probes again and shows the hint', async () => {
    await control('POST', '/hold', { method: 'GET', path: '/api/health' });
    const { page, errors, close } = await openPage(browser, backend, {
      ownContext: true,
      beforeLoad: (p) => p.clock.install(),
    });
    const hint = page.locator('.splash .hint');
    await page.getByText('Wird gestartet …').waitFor();
    await until(healthProbes, (n) => n === 1);
    // From here the page clock moves on only in small steps, so that each given-up probe's pause
    // starts on time and no probe starts between the test's reads.
    await pauseClockAhead(page, 1);
    const stepUntil = <T>(read: () => Promise<T>, ok: (v: T) => boolean) =>
      until(async () => {
        await page.clock.runFor(250);
        return read();
      }, ok);
    await stepUntil(healthProbes, (n) => n === 2);
    await stepUntil(healthProbes, (n) => n === 21);
    // The 21st probe is still waiting: 20 failures so far, no hint yet.
    expect(await hint.count()).toBe(0);
    await stepUntil(
      () => hint.count(),
      (n) => n === 1,
    );
    expect(await hint.textContent()).toBe('Läuft der Server? Im Terminal: fotivela serve');
    expect(await healthProbes()).toBe(21);
    await control('POST', '/release', { path: '/api/health' });
    await stepUntil(
      () => page.locator('.sidebar').count(),
      (n) => n === 1,
    );
    expect(await healthProbes()).toBe(22);
    expect(errors).toEqual([]);
    await close();
  });
});

describe('inside the shell', () => {
  const appData = '/home/anna/.local/share';

  it.each([
    [
      'a provisioning stage',
      'setup',
      { stage: 'Python einrichten', message: 'uv venv --python 3.12', progress: 0.08, done: false, error: false },
      '8%',
    ],
    ['the stage "Fehler" without error', 'setup', { stage: 'Fehler', message: 'x', progress: 0.3, done: true, error: false }, '30%'],
    ['progress 0', 'setup', { stage: 'Vorbereiten', message: '', progress: 0.0, done: false, error: false }, '0%'],
    ['progress 1', 'setup', { stage: 'KI-Pakete (9/9)', message: 'fertig', progress: 1.0, done: false, error: false }, '100%'],
    [
      'error true',
      'failure',
      { stage: 'bereit', message: 'Backend-Start: Zugriff verweigert (os error 5)', progress: 1.0, done: true, error: true },
      null,
    ],
    ['the shell ready', 'waiting', { stage: 'bereit', message: 'Entwicklungsmodus', progress: 1.0, done: true, error: false }, null],
  ])('an event with %s shows the %s view', async (_, view, status, width) => {
    await backend.fail({ path: '/api/health', status: 503 });
    const { page, errors, standIn, close } = await openPage(browser, backend, { desktop: { appData } });
    await page.getByText('Wird gestartet …').waitFor();
    await until(standIn.listening, (events) => events.includes('setup'));
    await standIn.emit('setup', status);
    const box = page.locator('.splash-box');
    if (view === 'setup') {
      await box.getByRole('heading', { name: 'Einmalige Einrichtung' }).waitFor();
      expect(await box.locator('.bar.big > div').evaluate((el) => (el as HTMLElement).style.width)).toBe(width);
      expect(await box.locator('p.stage').textContent()).toBe(status.stage);
      expect(await box.locator('p.hint.mono').textContent()).toBe(status.message);
    } else if (view === 'failure') {
      await box.getByRole('heading', { name: 'Einrichtung fehlgeschlagen' }).waitFor();
      expect(await box.locator('p.error').textContent()).toBe(status.message);
      expect(await box.locator('p.hint').textContent()).toBe(`Details: ${appData}/Fotivela/logs`);
    } else {
      expect(await box.getByText('Wird gestartet …').count()).toBe(1);
      expect(await box.locator('h2').count()).toBe(0);
    }
    expect(await box.locator('.logo').textContent()).toBe('Fotivela');
    // The health loop runs under every view: a backend that answers ends the screen.
    await backend.clearFailures();
    await page.locator('.sidebar').waitFor();
    expect(await standIn.listening()).not.toContain('setup');
    expect(errors).toEqual([]);
    await close();
  });

  it.each([
    [
      'an answer with a stage replaces the initial status',
      { setupStatus: { stage: 'RAW-Leser (neueste Kameras)', message: 'rawpy', progress: 0.28, done: false, error: false } },
      'Einmalige Einrichtung',
    ],
    [
      'an answer with an empty stage is ignored',
      { setupStatus: { stage: '', message: '', progress: 0.0, done: false, error: false } },
      null,
    ],
    ['a failing command is ignored', { setupFails: true }, null],
  ])('setup_status: %s', async (_, desktop, heading) => {
    await backend.fail({ path: '/api/health', status: 503 });
    const { page, errors, standIn, close } = await openPage(browser, backend, { desktop: { appData, ...desktop } });
    await until(standIn.calls, (calls) => calls.some((c) => c.cmd === 'setup_status'));
    if (heading) await page.getByRole('heading', { name: heading }).waitFor();
    else await page.getByText('Wird gestartet …').waitFor();
    const calls = await standIn.calls();
    expect(calls.filter((c) => c.cmd === 'setup_status')).toHaveLength(1);
    expect(calls.filter((c) => c.cmd === 'plugin:event|listen').map((c) => c.args.event)).toEqual(['setup']);
    expect(errors).toEqual([]);
    await close();
  });

  it('shows the log hint with the path of backend.log from the 61st failed probe on, never the serve hint', async () => {
    await backend.fail({ path: '/api/health', status: 500 });
    let probes!: Awaited<ReturnType<typeof holdProbe>>;
    const { page, errors, close } = await openPage(browser, backend, {
      desktop: { appData: 'C:\\Users\\anna\\AppData\\Roaming' },
      ownContext: true,
      beforeLoad: async (p) => {
        await p.clock.install();
        probes = await holdProbe(p, 61);
      },
    });
    const hint = page.locator('.splash .hint');
    for (let probe = 1; probe <= 61; probe++) {
      await until(probes.seen, (n) => n >= probe);
      if (probe === 30) expect(await hint.count()).toBe(0);
      if (probe < 61) await page.clock.runFor(1000);
    }
    expect(await hint.count()).toBe(0);
    probes.release();
    await expect
      .poll(() => hint.textContent())
      .toBe('Dauert ungewöhnlich lange. Protokoll: C:\\Users\\anna\\AppData\\Roaming\\Fotivela\\logs\\backend.log');
    expect(await hint.count()).toBe(1);
    expect(errors).toEqual([]);
    await close();
  });
});
