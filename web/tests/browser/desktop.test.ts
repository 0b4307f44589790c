// Desktop-mode paths with a stand-in of the shell's bridge: the backend at 127.0.0.1:8765,
// the choosers, the file drops and the frame's native marker and drop overlay.
import type { Browser } from 'playwright-core';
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
beforeEach(() => backend.reset());
afterEach(closeOpenPages);

describe('client inside the shell', () => {
  it('calls the backend at 127.0.0.1:8765 across origins and loads the dialog module on first use', async () => {
    const scripts: string[] = [];
    const { page, standIn, errors } = await openPage(browser, backend, {
      probe: true,
      desktop: { dialog: '/home/anna/Bilder/Match' },
      beforeLoad: async (p) => void p.on('request', (r) => scripts.push(r.url())),
    });
    expect(await page.evaluate(() => [window.probe.isDesktop, window.probe.apiBase])).toEqual([true, 'http://127.0.0.1:8765']);
    expect(await page.evaluate(() => window.probe.apiClient.img('/api/faces/3/crop'))).toBe('http://127.0.0.1:8765/api/faces/3/crop');
    await backend.clearRequests();
    expect(await page.evaluate(() => window.probe.apiClient.patch('/api/shoots/1', { teams: [] }).then(() => 'ok'))).toBe('ok');
    const [patch] = await requestsTo(backend, '/api/shoots/1');
    expect(patch).toMatchObject({ method: 'PATCH', body: '{"teams":[]}', origin: new URL(backend.url).origin });

    expect(scripts.filter((u) => u.includes('/dialog-'))).toEqual([]);
    expect(await page.evaluate(() => window.probe.pickFolder())).toBe('/home/anna/Bilder/Match');
    expect(scripts.filter((u) => u.includes('/dialog-'))).toHaveLength(1);
    expect(await page.evaluate(() => window.probe.pickFile(['lrcat'], 'Katalog wählen'))).toBe('/home/anna/Bilder/Match');
    expect(await page.evaluate(() => window.probe.pickFile(['csv', 'txt']))).toBe('/home/anna/Bilder/Match');
    expect((await standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open').map((c) => c.args)).toEqual([
      { options: { directory: true, multiple: false, title: 'Ordner wählen' } },
      { options: { multiple: false, title: 'Katalog wählen', filters: [{ name: 'lrcat', extensions: ['lrcat'] }] } },
      { options: { multiple: false, title: 'Datei wählen', filters: [{ name: 'csv, txt', extensions: ['csv', 'txt'] }] } },
    ]);
    expect(errors).toEqual([]);
  });

  it.each([
    ['cancelled', null],
    ['a list', ['/a', '/b']],
  ])('a chooser that answers %s gives null', async (_, answer) => {
    const { page } = await openPage(browser, backend, { probe: true, desktop: { dialog: answer } });
    expect(await page.evaluate(() => window.probe.pickFolder('Ordner mit Fotos wählen'))).toBeNull();
  });

  it('passes drag states and dropped paths in order, and stops all four subscriptions', async () => {
    const { page, standIn } = await openPage(browser, backend, { probe: true, desktop: {} });
    await page.evaluate(async () => {
      const w = window as unknown as { log: unknown[]; stop: () => void };
      w.log = [];
      w.stop = await window.probe.listenFileDrops(
        (paths) => w.log.push(['drop', paths]),
        (dragging) => w.log.push(['dragging', dragging]),
      );
    });
    expect((await standIn.listening()).sort()).toEqual([
      'fotivela://drag-drop',
      'fotivela://drag-enter',
      'fotivela://drag-leave',
      'fotivela://drag-over',
    ]);
    await standIn.emit('fotivela://drag-enter', { paths: ['/f/B.CR3', '/f/A'], position: { x: 1, y: 1 } });
    await standIn.emit('fotivela://drag-over', { position: { x: 2, y: 2 } });
    await standIn.emit('fotivela://drag-leave', null);
    await standIn.emit('fotivela://drag-drop', { paths: ['/f/B.CR3', '/f/A'], position: { x: 3, y: 3 } });
    expect(await page.evaluate(() => (window as unknown as { log: unknown[] }).log)).toEqual([
      ['dragging', true],
      ['dragging', true],
      ['dragging', false],
      ['dragging', false],
      ['drop', ['/f/B.CR3', '/f/A']],
    ]);
    await page.evaluate(() => (window as unknown as { stop: () => void }).stop());
    await until(standIn.listening, (events) => events.length === 0);
  });
});

describe('frame inside the shell', () => {
  it('marks the frame native, shows the overlay while dragging, and routes drops to the home page only', async () => {
    const { page, standIn, errors } = await openPage(browser, backend, { desktop: {} });
    await page.locator('.sidebar').waitFor();
    expect(await page.locator('.app').getAttribute('class')).toBe('app native');
    expect(await page.locator('.sidebar').evaluate((el) => getComputedStyle(el).paddingTop)).toBe('34px');
    await until(standIn.listening, (events) => events.includes('fotivela://drag-drop'));

    await page.locator('.recent button').first().click();
    await page.locator('.lib-title h1', { hasText: 'Hallenturnier Baden' }).waitFor();
    await standIn.emit('fotivela://drag-enter', { paths: ['/home/anna/Neu'], position: { x: 5, y: 5 } });
    await page.locator('.drop-overlay', { hasText: 'Loslassen zum Importieren' }).waitFor();
    expect(await page.locator('.drop-overlay').evaluate((el) => getComputedStyle(el).pointerEvents)).toBe('none');
    await backend.clearRequests();
    await standIn.emit('fotivela://drag-drop', { paths: ['/home/anna/Neu'], position: { x: 5, y: 5 } });
    await until(
      () => page.locator('.drop-overlay').count(),
      (n) => n === 0,
    );
    expect(await requestsTo(backend, '/api/import/info')).toEqual([]);

    await page.locator('.sidebar nav button', { hasText: 'Start' }).click();
    await standIn.emit('fotivela://drag-over', { position: { x: 5, y: 5 } });
    await page.locator('.drop-overlay').waitFor();
    await standIn.emit('fotivela://drag-drop', { paths: ['/home/anna/Spiel 3', '/home/anna/x.jpg'], position: { x: 5, y: 5 } });
    const [info] = await until(
      () => requestsTo(backend, '/api/import/info'),
      (r) => r.length === 1,
    );
    expect(info!.path).toBe('/api/import/info?folder=%2Fhome%2Fanna%2FSpiel%203');
    await standIn.emit('fotivela://drag-enter', { paths: ['/x'], position: { x: 1, y: 1 } });
    await page.locator('.drop-overlay').waitFor();
    await standIn.emit('fotivela://drag-leave', null);
    await until(
      () => page.locator('.drop-overlay').count(),
      (n) => n === 0,
    );
    expect(errors).toEqual([]);
  });

  it('follows the live events through the backend endpoint', async () => {
    await backend.setData({ jobs: [{ id: 70, kind: 'people', status: 'running', progress: 0, total: 4, message: 'warte', error: null }] });
    const { page } = await openPage(browser, backend, { desktop: {} });
    await page.locator('.act-msg', { hasText: 'warte' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.push({ job_id: 70, progress: 2, total: 4, message: 'halb' });
    await page.locator('.act-msg', { hasText: 'halb' }).waitFor();
  });
});
