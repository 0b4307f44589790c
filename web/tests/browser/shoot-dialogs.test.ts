// The save-names and Lightroom sync dialogs of the shoot page against the demo backend: what
// the user sees, what reached the backend and what the page remembers.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildState, cellIds, currentId, openHome, requests, startHarness, type Harness } from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

const catalogs = ['/L/Sport.lrcat', '/L/Archiv.lrcat'];

// One shoot "Match" of three pictures, two of them named.
async function setMatch(folder: string | null = 'D:\\Fotos\\Match', known: string[] = catalogs) {
  const state = buildState([{ name: 'Match', pictures: [{ people: ['Mia'] }, { people: ['Lea', 'Mia'] }, { faces: 1 }] }]);
  (state.shoots[0] as { folder: string | null }).folder = folder;
  await h.control('POST', '/reset', { empty: true });
  await h.control('PUT', '/data', { ...state, catalogs: known });
  await h.control('DELETE', '/requests');
}

// `quiet`: no live socket, so nothing but the dialog's own report reloads the page.
async function openMatch(opts: { storage?: Record<string, string>; desktop?: boolean; quiet?: boolean } = {}) {
  page = await openHome(h, opts.storage ?? {}, opts.desktop ? {} : undefined, opts.quiet ? { silent: true } : undefined);
  await page.locator('.shoot-card', { hasText: 'Match' }).click();
  await page.locator('.cellx').nth(2).waitFor();
  return page;
}

const dialog = () => page.locator('.modal');
const button = (name: string) => dialog().getByRole('button', { name, exact: true });
const radio = (text: string) => dialog().getByRole('radio', { name: text });
const stored = (key: string) => page.evaluate((k) => window.localStorage.getItem(k), key);
const errorToast = (text: string) => page.locator('.toast.error', { hasText: text });
// Toasts shown so far get a mark, so that a wait sees only the toasts that come after it.
const markToasts = () => page.evaluate(() => document.querySelectorAll('.toast').forEach((t) => t.setAttribute('data-seen', '')));
const newErrorToast = (text: string) => page.locator('.toast.error:not([data-seen])', { hasText: text });
const newestJobId = async () => ((await h.control('GET', '/state')) as { jobs: { id: number }[] }).jobs[0]!.id;
const bodies = async (method: string, path: string) => (await requests(h, method, path)).map((r) => JSON.parse(r.body!) as unknown);

async function openSave() {
  await page.getByRole('button', { name: 'Namen speichern …' }).click();
  await dialog().locator('h2', { hasText: 'Namen speichern' }).waitFor();
}

async function openSync() {
  await page.getByRole('button', { name: 'Mit Lightroom abgleichen …' }).click();
  await dialog().locator('h2', { hasText: 'Mit Lightroom abgleichen' }).waitFor();
}

describe('saving names', () => {
  it('copies into "{name} – mit Namen" beside the shoot folder, waits for the job and shows the next step', async () => {
    await setMatch();
    await openMatch();
    await openSave();
    expect(await dialog().locator('p').first().textContent()).toBe(
      '2 von 3 Bildern haben Namen. Gespeichert werden Namen, Gesichtsbereiche und deine eigenen Stichwörter – Lightroom zeigt die Personen danach in „Personen“ und alles in den Stichwörtern.',
    );
    expect(await radio('Direkt zu den Bildern').isChecked()).toBe(true);
    expect(await dialog().locator('.hint').textContent()).toBe(
      'JPGs werden nie verändert: sie landen mit Namen in „Match – mit Namen“ neben dem Shoot-Ordner.',
    );
    expect(await dialog().locator('#save-root').count()).toBe(0);

    // the shoot page's keys rest while the dialog is open
    await page.keyboard.press('ArrowRight');
    expect(await currentId(page)).toEqual([1]);

    await radio('Kopie in einen neuen Ordner').click();
    expect(await dialog().locator('#save-root').inputValue()).toBe('D:\\Fotos');
    expect(await dialog().locator('#save-folder').inputValue()).toBe('Match – mit Namen');
    expect(await stored('fotivela.tagMode')).toBeNull();

    await h.control('POST', '/outcomes', { kind: 'tag_export', hold: true, stepMs: 40 });
    await button('Speichern').click();
    await dialog().locator('.progress-label', { hasText: 'Namen werden geschrieben …' }).waitFor();
    await expect.poll(() => dialog().locator('.bar > div').getAttribute('style')).toBe('width: 100%;');
    expect(await stored('fotivela.tagMode')).toBe('copy');
    expect(await bodies('POST', '/api/shoots/1/tag-export')).toEqual([
      { target: 'D:\\Fotos/Match – mit Namen', only_with_people: false, inplace: false },
    ]);

    await h.control('POST', '/finish-job', { id: await newestJobId() });
    await dialog().locator('.success', { hasText: '3 Bilder gespeichert' }).waitFor();
    expect(await dialog().locator('.success').textContent()).toBe('3 Bilder gespeichert');
    expect(await dialog().locator('ol.steps li').textContent()).toBe('In Lightroom Importieren → Ordner Match – mit Namen → Hinzufügen.');
    expect(await dialog().locator('ol.steps code').textContent()).toBe('Match – mit Namen');
    // a plain browser cannot hand the folder to Lightroom
    expect(await dialog().locator('.modal-foot button').allTextContents()).toEqual(['Im Finder zeigen', 'Schliessen']);

    await button('Im Finder zeigen').click();
    await expect.poll(() => bodies('POST', '/api/reveal')).toEqual([{ path: 'D:\\Fotos/Match – mit Namen' }]);
    await button('Schliessen').click();
    expect(await page.locator('.modal-bg').count()).toBe(0);
  });

  it('remembers the mode only when saving and the root at every edit, an empty root included', async () => {
    await setMatch('/Volumes/Karte/Match/');
    await openMatch();
    await openSave();
    await radio('Kopie in einen neuen Ordner').click();
    expect(await dialog().locator('#save-root').inputValue()).toBe('/Volumes/Karte');
    await dialog().locator('#save-root').fill('/Bilder/');
    expect(await stored('fotivela.tagRoot')).toBe('/Bilder/');
    await dialog().locator('#save-folder').fill('  Export ');
    await dialog().getByRole('checkbox').check();
    await h.control('POST', '/outcomes', { kind: 'tag_export', message: 'ohne Pfeil gespeichert', stepMs: 20 });
    await button('Speichern').click();
    await dialog().locator('.success', { hasText: 'ohne Pfeil gespeichert' }).waitFor();
    expect(await bodies('POST', '/api/shoots/1/tag-export')).toEqual([
      { target: '/Bilder/Export', only_with_people: true, inplace: false },
    ]);
    await button('Schliessen').click();

    // the next opening: stored mode and root, the folder name and the flag afresh
    await openSave();
    expect(await radio('Kopie in einen neuen Ordner').isChecked()).toBe(true);
    expect(await dialog().locator('#save-root').inputValue()).toBe('/Bilder/');
    expect(await dialog().locator('#save-folder').inputValue()).toBe('Match – mit Namen');
    expect(await dialog().getByRole('checkbox').isChecked()).toBe(false);
    await dialog().locator('#save-root').fill('');
    await radio('Neuer Lightroom-Katalog').click();
    await button('Abbrechen').click();

    await openSave();
    expect(await radio('Kopie in einen neuen Ordner').isChecked()).toBe(true);
    expect(await stored('fotivela.tagRoot')).toBe('');
    expect(await dialog().locator('#save-root').inputValue()).toBe('');
  });

  it('returns to the form with every entry after a failed call, a failed job and a cancelled one', async () => {
    await setMatch();
    await openMatch();
    await openSave();
    await radio('Kopie in einen neuen Ordner').click();
    await dialog().locator('#save-folder').fill('Zweiter Versuch');

    const cases: { prepare: () => Promise<unknown>; toast: string }[] = [
      {
        prepare: () =>
          h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/1/tag-export', status: 409, detail: 'Ziel gesperrt', times: 1 }),
        toast: 'Ziel gesperrt',
      },
      {
        prepare: () =>
          h.control('POST', '/outcomes', { kind: 'tag_export', status: 'failed', error: 'Platte voll\nTraceback …', stepMs: 20 }),
        toast: 'Platte voll',
      },
      {
        prepare: () => h.control('POST', '/outcomes', { kind: 'tag_export', status: 'cancelled', error: null, stepMs: 20 }),
        toast: 'Speichern fehlgeschlagen',
      },
    ];
    for (const c of cases) {
      await c.prepare();
      await button('Speichern').click();
      await errorToast(c.toast).waitFor();
      expect(await errorToast(c.toast).textContent()).toBe(c.toast);
      await dialog().locator('#save-folder').waitFor();
      expect(await radio('Kopie in einen neuen Ordner').isChecked()).toBe(true);
      expect(await dialog().locator('#save-folder').inputValue()).toBe('Zweiter Versuch');
    }
    expect((await bodies('POST', '/api/shoots/1/tag-export')).length).toBe(3);
  });

  it('fails with its own text for a job error of blank lines and for an answer that names no job', async () => {
    await setMatch();
    // no live socket, so only a wait would ask for the job list
    await openMatch({ quiet: true });
    await openSave();
    await radio('Kopie in einen neuen Ordner').click();
    const cases: { name: string; prepare: () => Promise<unknown> }[] = [
      {
        name: 'empty error',
        prepare: () => h.control('POST', '/outcomes', { kind: 'tag_export', status: 'failed', error: '', stepMs: 20 }),
      },
      {
        name: 'blank lines',
        prepare: () => h.control('POST', '/outcomes', { kind: 'tag_export', status: 'failed', error: ' \n\t\n', stepMs: 20 }),
      },
      {
        name: 'no job id',
        prepare: () =>
          h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/1/tag-export', status: 200, body: '{"ok":true}', times: 1 }),
      },
    ];
    for (const c of cases) {
      await c.prepare();
      await markToasts();
      await h.control('DELETE', '/requests');
      await button('Speichern').click();
      await newErrorToast('Speichern fehlgeschlagen').waitFor();
      expect(await newErrorToast('Speichern fehlgeschlagen').textContent(), c.name).toBe('Speichern fehlgeschlagen');
      await dialog().locator('#save-folder').waitFor();
    }
    // the answer without a job started no wait: the job list was not asked for after it
    expect(await requests(h, 'GET', '/api/jobs')).toEqual([]);
    await button('✕').click();
    expect(await page.locator('.modal-bg').count()).toBe(0);
  });

  it('opens for a shoot without a folder, with no default root', async () => {
    await setMatch(null);
    await openMatch();
    await openSave();
    await radio('Kopie in einen neuen Ordner').click();
    expect(await dialog().locator('#save-root').inputValue()).toBe('');
    expect(await dialog().locator('#save-folder').inputValue()).toBe('Match – mit Namen');
    expect(await page.locator('.sidebar').count()).toBe(1);
  });

  it('still reports a failure after the dialog was closed during the wait', async () => {
    await setMatch();
    await openMatch();
    await openSave();
    await h.control('POST', '/outcomes', { kind: 'tag_export', hold: true, stepMs: 20 });
    await button('Speichern').click();
    await dialog().locator('.progress').waitFor();
    await button('✕').click();
    expect(await page.locator('.modal-bg').count()).toBe(0);
    await h.control('POST', '/finish-job', { id: await newestJobId(), status: 'failed', error: 'Netzlaufwerk weg' });
    await errorToast('Netzlaufwerk weg').waitFor();
  });
});

describe('saving names in the desktop shell', () => {
  it('creates a catalog from a chosen template; the people-only flag plays no part', async () => {
    await setMatch('/home/test/Match');
    await openMatch({ desktop: true });
    await openSave();
    await radio('Neuer Lightroom-Katalog').click();
    expect(await button('Speichern').isDisabled()).toBe(true);

    // a cancelled chooser changes nothing
    await dialog().locator('.row').nth(1).getByRole('button', { name: 'Wählen…' }).click();
    await expect.poll(async () => (await h.standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open').length).toBe(1);
    expect(await dialog().locator('#save-root').inputValue()).toBe('/home/test');

    await h.standIn.setDialogResult('/L/Leer.lrcat');
    await dialog().locator('.row').nth(0).getByRole('button', { name: 'Wählen…' }).click();
    await expect.poll(() => dialog().locator('#save-template').inputValue()).toBe('/L/Leer.lrcat');
    expect(await stored('fotivela.lrTemplate')).toBe('/L/Leer.lrcat');
    expect(await button('Speichern').isDisabled()).toBe(false);
    const opens = (await h.standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open').map((c) => c.args);
    expect(opens).toEqual([
      { options: { directory: true, multiple: false, title: 'Zielordner wählen' } },
      { options: { multiple: false, title: 'Leeren Lightroom-Katalog wählen', filters: [{ name: 'lrcat', extensions: ['lrcat'] }] } },
    ]);

    await dialog().getByRole('checkbox').check();
    await button('Speichern').click();
    await dialog().locator('ol.steps').waitFor();
    expect(await bodies('POST', '/api/shoots/1/export')).toEqual([
      {
        target: '/home/test/Match – mit Namen',
        formats: ['xmp', 'catalog'],
        copy_mode: 'hardlink',
        include_rejected: true,
        template: '/L/Leer.lrcat',
      },
    ]);
    expect(await dialog().locator('.success').textContent()).toBe('Katalog mit 3 Bildern erstellt');
    expect(await dialog().locator('ol.steps li').textContent()).toBe(
      'Den neuen Katalog in Match – mit Namen in Lightroom öffnen (Datei → Katalog öffnen).',
    );
    expect(await dialog().locator('.modal-foot button').allTextContents()).toEqual(['Im Finder zeigen', 'Schliessen']);
  });

  it('offers the import only for a copy, and shows the shoot folder after saving beside the pictures', async () => {
    await setMatch('/home/test/Match');
    await openMatch({ desktop: true });
    await openSave();
    await button('Speichern').click();
    await dialog().locator('ol.steps').waitFor();
    expect(await dialog().locator('ol.steps li').textContent()).toBe(
      'Schon in Lightroom: Bilder markieren → Metadaten → Metadaten aus Datei lesen. Noch nicht: einfach importieren (Hinzufügen).',
    );
    expect(await dialog().locator('.modal-foot button').allTextContents()).toEqual(['Im Finder zeigen', 'Schliessen']);
    expect(await bodies('POST', '/api/shoots/1/tag-export')).toEqual([
      { target: '/home/test/Match – mit Namen', only_with_people: false, inplace: true },
    ]);
    await h.control('POST', '/fail', { method: 'POST', path: '/api/reveal', status: 500, detail: 'kein Dateimanager' });
    await button('Im Finder zeigen').click();
    await expect.poll(() => bodies('POST', '/api/reveal')).toEqual([{ path: '/home/test/Match' }]);
    await button('Schliessen').click();

    await openSave();
    await radio('Kopie in einen neuen Ordner').click();
    await button('Speichern').click();
    await button('In Lightroom importieren').click();
    await expect.poll(() => bodies('POST', '/api/lightroom/open')).toEqual([{ path: '/home/test/Match – mit Namen' }]);
    await h.control('POST', '/fail', { method: 'POST', path: '/api/lightroom/open', status: 500, detail: 'Lightroom nicht gefunden' });
    await button('In Lightroom importieren').click();
    await errorToast('Lightroom nicht gefunden').waitFor();
    // the failed reveal showed nothing
    expect(await page.locator('.toast.error').allTextContents()).toEqual(['Lightroom nicht gefunden']);
  });
});

describe('the Lightroom sync', () => {
  const select = () => dialog().locator('#sync-catalog');
  const options = () => select().locator('option').allTextContents();

  it.each<{ name: string; storage: Record<string, string>; known: string[]; list: string[]; chosen: string }>([
    {
      name: 'a stored catalog the backend does not know',
      storage: { 'fotivela.lrCatalog': '/alt/Alt.lrcat' },
      known: catalogs,
      list: ['/alt/Alt.lrcat', ...catalogs],
      chosen: '/alt/Alt.lrcat',
    },
    { name: 'nothing stored', storage: {}, known: catalogs, list: catalogs, chosen: '/L/Sport.lrcat' },
    { name: 'nothing stored, nothing known', storage: {}, known: [], list: ['– Katalog wählen –'], chosen: '' },
  ])('proposes the catalog with $name', async ({ storage, known, list, chosen }) => {
    await setMatch('/home/test/Match', known);
    await openMatch({ storage });
    await openSync();
    await expect.poll(options).toEqual(list);
    expect(await select().inputValue()).toBe(chosen);
    const disabled = chosen === '';
    expect(await button('Übernehmen').isDisabled()).toBe(disabled);
    expect(await button('Schreiben').isDisabled()).toBe(disabled);
  });

  it('pulls into the shoot, stores the catalog and reloads the page through its report', async () => {
    await setMatch('/home/test/Match');
    await openMatch({ quiet: true });
    await openSync();
    await expect.poll(() => select().inputValue()).toBe('/L/Sport.lrcat');
    // chosen but not used: not remembered
    await select().selectOption('/L/Archiv.lrcat');
    await button('Schliessen').click();
    expect(await stored('fotivela.lrCatalog')).toBeNull();

    await openSync();
    await expect.poll(() => select().inputValue()).toBe('/L/Sport.lrcat');
    await select().selectOption('/L/Archiv.lrcat');
    await h.control('POST', '/outcomes', { kind: 'lightroom_pull', hold: true, stepMs: 20 });
    await button('Übernehmen').click();
    await button('liest …').waitFor();
    expect(await button('liest …').isDisabled()).toBe(true);
    expect(await button('Schreiben').isDisabled()).toBe(true);
    expect(await stored('fotivela.lrCatalog')).toBe('/L/Archiv.lrcat');
    expect(await bodies('POST', '/api/shoots/1/lightroom/pull')).toEqual([{ catalog: '/L/Archiv.lrcat' }]);
    expect(await page.locator('.cell-kw').count()).toBe(0);

    await h.control('POST', '/finish-job', { id: await newestJobId() });
    await dialog().locator('.success', { hasText: '3 Bilder aus Lightroom übernommen' }).waitFor();
    expect(await button('Übernehmen').isDisabled()).toBe(false);
    await expect.poll(() => page.locator('.cell-kw').allTextContents()).toEqual(['Aus Lightroom', 'Aus Lightroom', 'Aus Lightroom']);
  });

  it('pushes with a catalog from the chooser and shows "Fertig" for a job without message', async () => {
    await setMatch('/home/test/Match', []);
    await openMatch({ desktop: true });
    await openSync();
    await h.standIn.setDialogResult('/neu/Neu.lrcat');
    await dialog().getByRole('button', { name: 'Wählen…' }).click();
    await expect.poll(options).toEqual(['/neu/Neu.lrcat']);
    const [open] = (await h.standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open');
    expect(open!.args).toEqual({
      options: { multiple: false, title: 'Lightroom-Katalog wählen', filters: [{ name: 'lrcat', extensions: ['lrcat'] }] },
    });

    await h.control('POST', '/outcomes', { kind: 'lightroom_push', message: null, stepMs: 20 });
    await button('Schreiben').click();
    await dialog().locator('.success', { hasText: 'Fertig' }).waitFor();
    expect(await bodies('POST', '/api/shoots/1/lightroom/push')).toEqual([{ catalog: '/neu/Neu.lrcat' }]);
  });

  it('shows a failed call or job as an error toast and enables the buttons again', async () => {
    await setMatch('/home/test/Match');
    await openMatch();
    await openSync();
    await expect.poll(() => select().inputValue()).toBe('/L/Sport.lrcat');
    await h.control('POST', '/fail', {
      method: 'POST',
      path: '/api/shoots/1/lightroom/push',
      status: 423,
      detail: 'Katalog ist geöffnet',
      times: 1,
    });
    await button('Schreiben').click();
    await errorToast('Katalog ist geöffnet').waitFor();
    await expect.poll(() => button('Schreiben').isDisabled()).toBe(false);

    await h.control('POST', '/outcomes', { kind: 'lightroom_pull', status: 'failed', error: null, stepMs: 20 });
    await button('Übernehmen').click();
    await errorToast('Abgleich fehlgeschlagen').waitFor();
    await expect.poll(() => button('Übernehmen').isDisabled()).toBe(false);
    expect(await dialog().locator('.success').count()).toBe(0);
  });

  it('fails with its own text for a job error of blank lines and for an answer that names no job', async () => {
    await setMatch('/home/test/Match');
    await openMatch({ quiet: true });
    await openSync();
    await expect.poll(() => select().inputValue()).toBe('/L/Sport.lrcat');
    const cases: { name: string; prepare: () => Promise<unknown> }[] = [
      {
        name: 'blank lines',
        prepare: () => h.control('POST', '/outcomes', { kind: 'lightroom_pull', status: 'failed', error: '\n  \n', stepMs: 20 }),
      },
      {
        name: 'no job id',
        prepare: () =>
          h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/1/lightroom/pull', status: 200, body: '{}', times: 1 }),
      },
    ];
    for (const c of cases) {
      await c.prepare();
      await markToasts();
      await h.control('DELETE', '/requests');
      await button('Übernehmen').click();
      await newErrorToast('Abgleich fehlgeschlagen').waitFor();
      expect(await newErrorToast('Abgleich fehlgeschlagen').textContent(), c.name).toBe('Abgleich fehlgeschlagen');
      await expect.poll(() => button('Übernehmen').isDisabled()).toBe(false);
    }
    expect(await requests(h, 'GET', '/api/jobs')).toEqual([]);
    expect(await dialog().locator('.success').count()).toBe(0);
  });

  it('still reloads the page when a sync ends after the dialog was closed', async () => {
    await setMatch('/home/test/Match');
    await openMatch({ quiet: true });
    await openSync();
    await expect.poll(() => select().inputValue()).toBe('/L/Sport.lrcat');
    await h.control('POST', '/outcomes', { kind: 'lightroom_pull', hold: true, stepMs: 20 });
    await button('Übernehmen').click();
    await button('liest …').waitFor();
    await page.locator('.modal-bg').click({ position: { x: 5, y: 5 } });
    expect(await page.locator('.modal-bg').count()).toBe(0);
    await h.control('POST', '/finish-job', { id: await newestJobId() });
    await expect.poll(() => page.locator('.cell-kw').count()).toBe(3);
    expect(await cellIds(page)).toEqual([1, 2, 3]);
  });
});
