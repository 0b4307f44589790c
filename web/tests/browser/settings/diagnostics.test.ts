// The diagnostics card and the reset in headless Chromium against the demo backend.
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium, startBackend, type Backend } from '../harness';
import { settingsPage } from './page';

let browser: Browser;
let backend: Backend;
let page: Page;
let sp: ReturnType<typeof settingsPage>;

beforeAll(async () => {
  browser = await launchChromium();
  backend = await startBackend(50);
  sp = settingsPage(browser, backend);
});
afterAll(async () => {
  await browser?.close();
  await backend?.close();
});
afterEach(() => sp.close());

const failedJob = (id: number) => ({
  id,
  kind: `kind${id}`,
  status: 'failed',
  progress: 0,
  total: 0,
  message: null,
  error: `Fehler ${id}\nTraceback zu ${id}`,
  updated_at: 1765800000 + id,
});
const fiveFailed = [1, 2, 3, 4, 5].map(failedJob);
const hundredLines = Array.from({ length: 100 }, (_, i) => `INFO Zeile ${i + 1}`).join('\n') + '\n';
const unreadable = {
  sample: 'DSC_0042.NEF',
  libraw_ok: false,
  camera: 'Nikon Z9',
  error: 'Unsupported file format',
  rawpy: '0.24.0',
  libraw: '0.21.3',
};

describe('diagnostics card', () => {
  it('shows the failed-job count, three failed jobs, the RAW problem and the last 60 log lines', async () => {
    page = await sp.open({ jobs: fiveFailed, log: hundredLines, diagnostics: { raw: unreadable, dir: 'C:\\Fotivela\\logs' } });
    const card = page.locator('.logpanel');
    expect(await sp.row('Protokoll').locator('.hint').innerText()).toBe('5 fehlgeschlagene Aufgabe(n) · C:\\Fotivela\\logs');
    const redLines = await card.locator('.failed-job').allInnerTexts();
    expect(redLines).toEqual([
      'RAW-Leser: Nikon Z9: RAW-Leser kann DSC_0042.NEF NICHT lesen (Unsupported file format)',
      'kind1: Fehler 1',
      'kind2: Fehler 2',
      'kind3: Fehler 3',
    ]);
    const log = (await card.locator('pre.logtext').textContent())!.split('\n');
    expect([log.length, log[0], log.at(-1)]).toEqual([60, 'INFO Zeile 41', 'INFO Zeile 100']);
  });

  it('without failures, RAW record or log: "keine Fehler", the neutral RAW line and "(leer)"', async () => {
    page = await sp.open({ jobs: [], log: '', diagnostics: { raw: null } });
    const card = page.locator('.logpanel');
    expect(await sp.row('Protokoll').locator('.hint').innerText()).toMatch(/^keine Fehler · /);
    expect(await card.locator('.hint', { hasText: 'RAW-Leser:' }).innerText()).toBe('RAW-Leser: noch keine RAW-Datei zum Testen');
    expect(await card.locator('.failed-job').count()).toBe(0);
    expect(await card.locator('pre.logtext').textContent()).toBe('(leer)');
  });

  it('copies the report with all failed jobs to the clipboard', async () => {
    page = await sp.open(
      { jobs: fiveFailed, diagnostics: { raw: null, version: '1.4.0', platform: 'Windows-11-10.0.22631' } },
      { clipboard: true },
    );
    await page.locator('button', { hasText: 'Protokoll kopieren' }).click();
    await sp.toast('Protokoll kopiert – einfach in den Chat einfügen').waitFor();
    const report = await page.evaluate(() => navigator.clipboard.readText());
    const lines = report.split('\n');
    expect(lines.slice(0, 7)).toEqual([
      'Fotivela 1.4.0 (Windows-11-10.0.22631)',
      '',
      '== RAW-Leser ==',
      'rawpy ?, LibRaw ?',
      'noch keine RAW-Datei zum Testen',
      '',
      '== Fehlgeschlagene Aufgaben ==',
    ]);
    expect(lines.filter((l) => l.startsWith('#')).map((l) => l.split(' ').slice(0, 2).join(' '))).toEqual([
      '#1 kind1',
      '#2 kind2',
      '#3 kind3',
      '#4 kind4',
      '#5 kind5',
    ]);
    expect(report).toContain('== Protokoll ==\n[bereit] Demo-Backend läuft\n');
    expect(report).toMatch(/\n== Backend-Start ==\nDemo-Backend auf 127\.0\.0\.1 gestartet\n$/);
  });

  it('a refused clipboard write says how to send the log instead', async () => {
    page = await sp.open(
      {},
      {
        initScript: () => {
          Object.defineProperty(navigator, 'clipboard', {
            value: { writeText: () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError')) },
          });
        },
      },
    );
    await page.locator('button', { hasText: 'Protokoll kopieren' }).click();
    await sp.toast('Kopieren nicht möglich – Ordner öffnen und Datei fotivela.log senden', 'error').waitFor();
  });

  it('"Ordner öffnen" asks the backend to show the log folder; a failure shows nothing', async () => {
    page = await sp.open({ diagnostics: { dir: '/var/log/fotivela' } });
    await sp.control('POST', '/fail', { method: 'POST', path: '/api/reveal', status: 500, detail: 'kein Dateimanager', times: 1 });
    await page.locator('button.ghost', { hasText: 'Ordner öffnen' }).click();
    await expect.poll(() => sp.bodiesOf('POST', '/api/reveal')).toEqual([{ path: '/var/log/fotivela' }]);
    await page.locator('button.ghost', { hasText: 'Ordner öffnen' }).click();
    await expect.poll(async () => (await sp.bodiesOf('POST', '/api/reveal')).length).toBe(2);
    expect(await page.locator('.toast').count()).toBe(0);
  });

  it('"Aktualisieren" reloads; a failed reload shows the error and keeps what was shown', async () => {
    page = await sp.open({ log: 'alt\n' });
    const log = page.locator('pre.logtext');
    expect(await log.textContent()).toBe('alt');
    await sp.control('PUT', '/data', { log: 'neu\n' });
    await page.locator('button', { hasText: 'Aktualisieren' }).click();
    await expect.poll(() => log.textContent()).toBe('neu');
    await sp.control('POST', '/fail', { method: 'GET', path: '/api/logs', status: 503, detail: 'Protokoll gesperrt' });
    await page.locator('button', { hasText: 'Aktualisieren' }).click();
    await sp.toast('Error: Protokoll gesperrt', 'error').waitFor();
    expect(await log.textContent()).toBe('neu');
  });

  it('a first load that fails shows the error and no card', async () => {
    page = await sp.open(
      {},
      { waitForPage: false, before: () => sp.control('POST', '/fail', { method: 'GET', path: '/api/logs', status: 500 }) },
    );
    await sp.toast('Error: Fehler 500', 'error').waitFor();
    expect(await page.locator('h1', { hasText: 'Einstellungen' }).count()).toBe(1);
    expect(await page.locator('.logpanel').count()).toBe(0);
  });
});

describe('reset', () => {
  const openDialog = async () => {
    await page.locator('button.danger', { hasText: 'Zurücksetzen …' }).click();
    await page.locator('.modal h2', { hasText: 'Alles ausser Personen löschen?' }).waitFor();
  };
  const dialog = () => page.locator('.modal-bg');
  const confirmButton = () => page.locator('.modal-actions button.danger');

  it('while the reset runs the dialog cannot be closed; then it reports the counts and refreshes the jobs', async () => {
    page = await sp.open({}, { before: () => sp.control('POST', '/hold', { method: 'POST', path: '/api/reset' }) });
    await openDialog();
    expect(await page.locator('.modal p').allInnerTexts()).toEqual([
      'Gelöscht wird: alle Shoots mit Auswahl, Bearbeitungen und Vorschauen, alle gelernten Stile, unbenannte Gesichter („Wer ist das?“) und alle Zwischenspeicher.',
      'Bleibt: deine Personen mit Name, Nummer und Team und die Gesichter, die du ihnen zugeordnet hast (damit die Erkennung weiter funktioniert). Die mitgelieferten Fussball-Stile bleiben ebenfalls.',
      'Deine Originalbilder und exportierten XMPs werden nie angerührt.',
    ]);
    await confirmButton().click();
    await expect.poll(async () => ((await sp.control('GET', '/held')) as { waiting: number }).waiting).toBe(1);
    expect(await confirmButton().innerText()).toBe('Lösche …');
    expect(await page.locator('.modal-actions button:disabled').count()).toBe(2);
    await dialog().click({ position: { x: 5, y: 5 } });
    await page.locator('.modal-head button', { hasText: '✕' }).click();
    expect(await dialog().count()).toBe(1);
    expect(await sp.bodiesOf('POST', '/api/reset')).toEqual([{ confirm: 'personen-behalten' }]);

    await sp.control('DELETE', '/requests');
    await sp.control('POST', '/release', { path: '/api/reset' });
    await sp.toast('Gelöscht: 3 Shoots, 2 Stile. Behalten: 10 Personen.').waitFor();
    await dialog().waitFor({ state: 'detached' });
    await expect.poll(async () => (await sp.requests()).map((r) => r.path)).toContain('/api/jobs');
    await expect.poll(() => page.locator('.sidebar .recent button').count()).toBe(0);
  });

  it('a failed reset shows the error and closes the dialog', async () => {
    page = await sp.open(
      {},
      {
        before: () =>
          sp.control('POST', '/fail', { method: 'POST', path: '/api/reset', status: 409, detail: 'Es läuft noch eine Aufgabe' }),
      },
    );
    await openDialog();
    await confirmButton().click();
    await sp.toast('Es läuft noch eine Aufgabe', 'error').waitFor();
    await dialog().waitFor({ state: 'detached' });
    await openDialog();
    expect(await confirmButton().innerText()).toBe('Ja, alles ausser Personen löschen');
  });

  it('cancel, the background and ✕ close the dialog before confirming, and nothing is sent', async () => {
    page = await sp.open();
    for (const close of [
      () => page.locator('.modal-actions button.ghost', { hasText: 'Abbrechen' }).click(),
      () => dialog().click({ position: { x: 5, y: 5 } }),
      () => page.locator('.modal-head button', { hasText: '✕' }).click(),
    ]) {
      await openDialog();
      await page.locator('.modal').click();
      expect(await dialog().count()).toBe(1);
      await close();
      await dialog().waitFor({ state: 'detached' });
    }
    expect(await sp.bodiesOf('POST', '/api/reset')).toEqual([]);
  });
});
