import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { until } from './harness';
import { openHome, requests, setShoots, startHarness, type Harness } from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

const chooseFolder = async (path: string) => {
  page.once('dialog', (dialog) => void dialog.accept(path));
  await page.locator('.dropzone').click();
};

describe('choosing a folder and importing it', () => {
  beforeEach(async () => {
    await setShoots(h, [{ name: 'Alt', pictures: [{ people: ['Mia', 'Lea'] }] }]);
    page = await openHome(h);
  });

  it('starts empty, shows the chosen folder with its count and imports with the teams in order', async () => {
    const button = page.getByRole('button', { name: 'Personen erkennen' });
    expect(await button.isDisabled()).toBe(true);
    expect(await page.locator('.dz-big').textContent()).toBe('Ordner wählen');
    expect(await page.locator('.dz-small').textContent()).toBe('oder klicken, um einen Ordner auszuwählen');

    await h.control('DELETE', '/requests');
    const folder = '/home/test/Cup & Final/Zürich (1)';
    await chooseFolder(folder);
    await expect.poll(() => page.locator('.dz-small').textContent()).toMatch(/^\/home\/test\/Cup & Final\/Zürich \(1\) · \d+ Bilder$/);
    expect(await page.locator('.dropzone').getAttribute('class')).toBe('dropzone has');
    expect(await page.locator('.dz-big').textContent()).toBe('📁 Zürich (1)');
    const info = await requests(h, 'GET', '/api/import/info');
    expect(info.map((r) => r.path)).toEqual(['/api/import/info?folder=%2Fhome%2Ftest%2FCup%20%26%20Final%2FZ%C3%BCrich%20(1)']);

    await page.locator('.chip', { hasText: 'Team B' }).click();
    await page.locator('.chip', { hasText: 'Team A' }).click();
    expect(await page.locator('.chip.on').allTextContents()).toEqual(['Team A', 'Team B']);
    await button.click();
    await page.locator('.lib-title h1', { hasText: 'Zürich (1)' }).waitFor();
    const [sent] = await requests(h, 'POST', '/api/shoots/import');
    expect(JSON.parse(sent!.body!)).toEqual({ folder, teams: ['Team B', 'Team A'], mode: 'people' });
  });

  it('sends no teams when no chip is chosen, and keeps the folder after a failed import', async () => {
    await h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/import', status: 409, detail: 'Ordner ist leer', times: 1 });
    await chooseFolder('/home/test/leer');
    await page.getByRole('button', { name: 'Personen erkennen' }).click();
    await page.locator('.toast.error', { hasText: 'Ordner ist leer' }).waitFor();
    expect(await page.locator('.dz-big').textContent()).toBe('📁 leer');
    const [sent] = await requests(h, 'POST', '/api/shoots/import');
    expect(JSON.parse(sent!.body!).teams).toEqual([]);
  });

  it.each([
    ['without shoot_id', '{"job_id": 4}'],
    ['with a text shoot_id', '{"shoot_id": "4"}'],
  ])('treats an import answer %s as a failed import and stays with folder and teams', async (_, body) => {
    await h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/import', status: 200, body, times: 1 });
    await chooseFolder('/home/test/Spiel');
    await page.locator('.chip', { hasText: 'Team A' }).click();
    await page.getByRole('button', { name: 'Personen erkennen' }).click();
    await page.locator('.toast.error', { hasText: 'Import fehlgeschlagen: Die Antwort nennt keinen Shoot.' }).waitFor();
    expect(await page.locator('.page.home').count()).toBe(1);
    expect(await page.locator('.dz-big').textContent()).toBe('📁 Spiel');
    expect(await page.locator('.chip.on').allTextContents()).toEqual(['Team A']);
    expect(await page.getByRole('button', { name: 'Personen erkennen' }).isDisabled()).toBe(false);
    expect(await requests(h, 'GET', '/api/shoots/undefined')).toEqual([]);
  });
});

describe('team choice and hint', () => {
  it('shows no team choice without teams and the hint only when no person is known', async () => {
    await h.control('POST', '/reset', { empty: true });
    page = await openHome(h);
    await page.locator('.hint', { hasText: 'Noch keine Personen bekannt' }).waitFor();
    expect(await page.locator('.opt').count()).toBe(0);
    await page.locator('.hint').getByRole('button', { name: 'Personen' }).click();
    expect(await page.locator('.page.home').count()).toBe(0);

    await setShoots(h, [{ name: 'X', pictures: [{ people: ['Mia'] }] }]);
    page = await openHome(h);
    await page.locator('.opt .chip').first().waitFor();
    expect(await page.locator('.hint', { hasText: 'Noch keine Personen bekannt' }).count()).toBe(0);
  });
});

describe('shoot cards', () => {
  beforeEach(async () => {
    await setShoots(h, [
      { name: 'Läuft', pictures: [{}, {}], job: { status: 'running', progress: 1, total: 2 } },
      { name: 'Einzeln', pictures: [{}], job: { status: 'failed', error: 'x' } },
      { name: 'Leer', pictures: [] },
    ]);
    page = await openHome(h);
    await page.locator('.shoot-card').nth(2).waitFor();
  });

  it('shows the recognition state or the count, and an empty cover without a picture', async () => {
    const meta = await page
      .locator('.shoot-card')
      .evaluateAll((cards) =>
        cards.map((c) => [
          c.querySelector('.sc-name')?.textContent,
          c.querySelector('.sc-meta')?.textContent,
          c.querySelectorAll('.cover img').length,
        ]),
      );
    expect(meta).toEqual([
      ['Leer', '0 Bilder', 0],
      ['Einzeln', '1 Bilder', 0],
      ['Läuft', 'wird erkannt …', 0],
    ]);
  });

  it('opens a shoot with Enter on the card; Enter on its remove button asks instead', async () => {
    await page.locator('.shoot-card', { hasText: 'Einzeln' }).locator('.sc-del').focus();
    await page.keyboard.press('Enter');
    await page.locator('.modal h2', { hasText: '„Einzeln“ entfernen?' }).waitFor();
    await page.getByRole('button', { name: 'Abbrechen' }).click();
    expect(await page.locator('.modal').count()).toBe(0);

    await page.locator('.shoot-card', { hasText: 'Einzeln' }).focus();
    await page.keyboard.press('Enter');
    await page.locator('.lib-title h1', { hasText: 'Einzeln' }).waitFor();
  });

  it('removes a card without a reload, and keeps it when the removal fails', async () => {
    await h.control('DELETE', '/requests');
    const card = (name: string) => page.locator('.shoot-card', { hasText: name });
    await card('Leer').hover();
    await card('Leer').locator('.sc-del').click();
    await page.locator('.modal-bg').click({ position: { x: 5, y: 5 } });
    expect(await page.locator('.modal').count()).toBe(0);
    expect(await requests(h, 'DELETE', '/api/shoots')).toEqual([]);

    await h.control('POST', '/fail', { method: 'DELETE', path: '/api/shoots/2', status: 500, times: 1 });
    await card('Einzeln').hover();
    await card('Einzeln').locator('.sc-del').click();
    await page.getByRole('button', { name: 'Entfernen' }).click();
    await page.locator('.toast.error', { hasText: 'Fehler 500' }).waitFor();
    expect(await page.locator('.modal').count()).toBe(0);
    expect(await card('Einzeln').count()).toBe(1);

    // the list cannot be reloaded now: the card has to leave by itself
    await h.control('POST', '/fail', { method: 'GET', path: '/api/shoots', status: 500 });
    await card('Leer').hover();
    await card('Leer').locator('.sc-del').click();
    await page.getByRole('button', { name: 'Entfernen' }).click();
    await page.locator('.toast', { hasText: '„Leer“ entfernt' }).waitFor();
    await expect.poll(() => card('Leer').count()).toBe(0);
    expect(await card('Einzeln').count()).toBe(1);
    await h.control('DELETE', '/fail');
  });
});

describe('inside the shell', () => {
  it('takes the first dropped path as the folder, also a file, and the folder chooser', async () => {
    await setShoots(h, [{ name: 'Alt', pictures: [{ people: ['Mia'] }] }]);
    page = await openHome(h, {}, {});
    expect(await page.locator('.dz-big').textContent()).toBe('Ordner hierher ziehen');
    await until(h.standIn.listening, (e) => e.includes('fotivela://drag-drop'));
    await h.standIn.emit('fotivela://drag-drop', { paths: ['/home/test/Spiel/IMG_1.CR3', '/home/test/Anderes'], position: { x: 5, y: 5 } });
    await page.locator('.dz-big', { hasText: '📁 IMG_1.CR3' }).waitFor();
    expect(await page.locator('.dz-small').textContent()).toMatch(/^\/home\/test\/Spiel\/IMG_1\.CR3/);

    await h.standIn.setDialogResult('C:\\Fotos\\Cupfinal');
    await page.locator('.dropzone').click();
    await page.locator('.dz-big', { hasText: '📁 Cupfinal' }).waitFor();
    const open = (await h.standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open');
    expect(open.at(-1)?.args).toMatchObject({ options: { directory: true, multiple: false, title: 'Ordner mit Fotos wählen' } });

    await h.standIn.setDialogResult(null);
    await page.locator('.dropzone').click();
    await until(
      async () => (await h.standIn.calls()).filter((c) => c.cmd === 'plugin:dialog|open').length,
      (n) => n === 2,
    );
    expect(await page.locator('.dz-big').textContent()).toBe('📁 Cupfinal');
  });
});
