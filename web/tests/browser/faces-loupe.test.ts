// The people of the picture in the loupe against the demo backend: conflicts, face chips, the
// persons on the picture, the edit row, moving between pictures and failures; and screenshots.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import * as fx from './faces-fixture';
import { screenshotDir } from './harness';
import { openShoot, requests, startHarness, type Harness } from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

type Face = fx.Face;
const setShoot = (images: Record<string, unknown>[], faces: Face[]) => fx.setShoot(h, images, faces);
const bodies = (method: string, path: string) => fx.bodies(h, method, path);
const answered = (method: string, path: string, action: () => Promise<unknown>) => fx.answered(page, method, path, action);
const toastTexts = () => fx.toastTexts(page);
const watchWindowKeys = () => fx.watchWindowKeys(page);
const windowKeys = () => fx.windowKeys(page);

describe('the people of the picture in the loupe', () => {
  const conflicts = [
    {
      face_id: 1,
      face_person: 'Mia Gerber',
      face_person_id: 1,
      shirt_person: 'Nina Schmid',
      shirt_person_id: 3,
      shirt: ['name', 'number'],
      chosen: 'shirt',
    },
    { face_id: 2, face_person: 'Lea Huber', face_person_id: 2, shirt_person: null, shirt_person_id: 3, shirt: ['number'], chosen: null },
  ];
  const pictures = [
    {
      others: [
        { person_id: 2, via: '#manuell' },
        { person_id: 3, via: 'number' },
      ],
      people_check: conflicts,
    },
    {},
  ];
  const faces: Face[] = [
    { id: 1, image: 1, person: 1 },
    { id: 2, image: 1 },
    { id: 3, image: 2 },
  ];

  const panel = () => page.locator('.lib-loupe .people-panel');
  const faceChips = () => panel().locator('.pp-face').allTextContents();
  const personChips = () => panel().locator('.pp-chip').allTextContents();
  const editField = () => panel().locator('.pp-edit input');
  const editButtons = () => panel().locator('.pp-edit button').allTextContents();
  const focusedPlaceholder = () => page.evaluate(() => document.activeElement?.getAttribute('placeholder') ?? null);

  async function openLoupe() {
    page = await openShoot(h, 'Gruppen');
    await page.locator('#t-1').dblclick();
    await expect.poll(faceChips).toEqual(['Mia Gerber', 'Wer?']);
    await h.control('DELETE', '/requests');
  }

  beforeEach(() => setShoot(pictures, faces));

  it('shows the conflicts, a chip per face and per person on the picture, and the persons to complete', async () => {
    await openLoupe();
    expect(await panel().locator('.conflict > span').allTextContents()).toEqual([
      'Gesicht sagt Mia Gerber, Trikot (Name + Nummer) sagt Nina Schmid.',
      'Gesicht sagt Lea Huber, Trikot (Nummer) sagt .',
    ]);
    expect(await panel().locator('.conflict').first().locator('b').allTextContents()).toEqual(['Mia Gerber', 'Nina Schmid']);
    expect(await panel().locator('.conflict').first().locator('button').allTextContents()).toEqual(['Mia Gerber', 'Nina Schmid']);
    expect(await panel().locator('.conflict button.on').allTextContents()).toEqual(['Nina Schmid']);
    expect(await panel().locator('.pp-face .unknown').allTextContents()).toEqual(['Wer?']);
    expect(await panel().locator('.pp-face').first().getAttribute('title')).toBe('Klicken zum Benennen');
    expect(await personChips()).toEqual(['Lea Huber✕', 'Nina Schmid (Trikot)✕']);
    expect(
      await panel()
        .locator('.pp-chip')
        .evaluateAll((c) => c.map((x) => x.getAttribute('title'))),
    ).toEqual(['manuell hinzugefügt', 'über Trikot erkannt']);
    expect(await page.locator('#pp-persons option').count()).toBe(3);
    expect(await panel().locator('.pp-edit').count()).toBe(0);
  });

  it('names a face by a known person, with its keys kept from the page; Escape only closes the edit row', async () => {
    await openLoupe();
    await watchWindowKeys();
    await panel().locator('.pp-face', { hasText: 'Wer?' }).click();
    await expect.poll(focusedPlaceholder).toBe('Name, Enter');
    expect(await editField().inputValue()).toBe('');
    expect(await editButtons()).toEqual(['OK', 'Abbrechen']);
    expect(await panel().locator('.pp-face.sel').textContent()).toBe('Wer?');
    await page.keyboard.type('eg');
    await page.keyboard.press('Escape');
    expect(await panel().locator('.pp-edit').count()).toBe(0);
    expect(await page.locator('.lib-loupe').count()).toBe(1);
    expect(await windowKeys()).toEqual([]);
    expect(await requests(h, 'POST', '/api/faces')).toEqual([]);

    await panel().locator('.pp-face', { hasText: 'Wer?' }).click();
    await editField().fill('hub');
    expect(await page.locator('#pp-persons option').count()).toBe(3);
    await editField().fill('  lea HUBER ');
    await editField().press('Enter');
    await expect.poll(faceChips).toEqual(['Mia Gerber', 'Lea Huber']);
    expect(await bodies('POST', '/api/faces/2/assign')).toEqual([{ person_id: 2 }]);
    expect(await panel().locator('.pp-edit').count()).toBe(0);
    await expect.poll(async () => (await requests(h, 'GET', '/api/shoots/1/images')).length).toBeGreaterThan(0);
  });

  it('takes the person off an edited face and keeps the edit row; "Abbrechen" sends nothing', async () => {
    await openLoupe();
    await panel().locator('.pp-face', { hasText: 'Mia Gerber' }).click();
    expect(await editField().inputValue()).toBe('Mia Gerber');
    expect(await editButtons()).toEqual(['OK', 'Entfernen', 'Abbrechen']);
    await panel().getByRole('button', { name: 'Entfernen' }).click();
    await expect.poll(faceChips).toEqual(['Wer?', 'Wer?']);
    expect((await requests(h, 'DELETE', '/api/images/1/persons')).map((r) => r.path)).toEqual(['/api/images/1/persons/1']);
    expect(await editButtons()).toEqual(['OK', 'Abbrechen']);

    await panel().getByRole('button', { name: 'Abbrechen' }).click();
    expect(await panel().locator('.pp-edit').count()).toBe(0);
    expect(await requests(h, 'POST', '/api/')).toEqual([]);
  });

  it('adds a person by name and removes one by its chip; persons are known as of the showing', async () => {
    await openLoupe();
    await panel().getByRole('button', { name: '+ Person' }).click();
    await expect.poll(focusedPlaceholder).toBe('Wer ist noch im Bild?');
    await editField().fill('Neu Spieler');
    await panel().getByRole('button', { name: 'OK' }).click();
    await expect.poll(personChips).toEqual(['Lea Huber✕', 'Nina Schmid (Trikot)✕', 'Neu Spieler✕']);
    expect(await bodies('POST', '/api/images/1/persons')).toEqual([{ name: 'Neu Spieler' }]);

    await panel().locator('.pp-chip', { hasText: 'Nina Schmid' }).getByRole('button').click();
    await expect.poll(personChips).toEqual(['Lea Huber✕', 'Neu Spieler✕']);
    expect((await requests(h, 'DELETE', '/api/images/1/persons')).map((r) => r.path)).toEqual(['/api/images/1/persons/3']);

    // the new person is not among the persons known to the panel, so its name goes as typed
    await panel().locator('.pp-face', { hasText: 'Wer?' }).click();
    await editField().fill('neu spieler');
    await editField().press('Enter');
    await expect.poll(() => bodies('POST', '/api/faces/2/assign')).toEqual([{ name: 'neu spieler' }]);
  });

  it('chooses a side of a conflict, also the one already chosen', async () => {
    await openLoupe();
    const first = panel().locator('.conflict').first();
    await first.getByRole('button', { name: 'Mia Gerber' }).click();
    await page.locator('.toast', { hasText: 'Mia Gerber festgelegt' }).waitFor();
    await expect.poll(() => panel().locator('.conflict button.on').allTextContents()).toEqual(['Mia Gerber']);
    await first.getByRole('button', { name: 'Mia Gerber' }).click();
    await panel().locator('.conflict').nth(1).locator('button').nth(1).click();
    await page.locator('.toast', { hasText: 'Person festgelegt' }).waitFor();
    await expect
      .poll(() => bodies('POST', '/api/images/1/people-check'))
      .toEqual([
        { face_id: 1, person_id: 1 },
        { face_id: 1, person_id: 1 },
        { face_id: 2, person_id: 3 },
      ]);
  });

  it('starts another picture without an edit row and never shows a late answer for the one left', async () => {
    await openLoupe();
    await panel().locator('.pp-face', { hasText: 'Wer?' }).click();
    await page.getByRole('button', { name: '→', exact: true }).click();
    await expect.poll(faceChips).toEqual(['Wer?']);
    expect(await panel().locator('.pp-edit').count()).toBe(0);
    expect(await panel().locator('.conflict').count()).toBe(0);

    await h.control('POST', '/hold', { method: 'GET', path: '/api/images/1/faces' });
    await page.getByRole('button', { name: '←', exact: true }).click();
    await expect.poll(async () => (await h.control('GET', '/held')) as { waiting: number }).toEqual({ waiting: 1 });
    expect(await panel().locator('.pp-face').count()).toBe(0);
    await page.getByRole('button', { name: '→', exact: true }).click();
    await expect.poll(faceChips).toEqual(['Wer?']);
    await answered('GET', '/api/images/1/faces', () => h.control('POST', '/release', {}));
    expect(await faceChips()).toEqual(['Wer?']);
  });

  it('shows a picture again without the edit row and the text it was left with', async () => {
    await openLoupe();
    await panel().locator('.pp-face', { hasText: 'Wer?' }).click();
    await editField().fill('halb getippt');
    await page.getByRole('button', { name: '→', exact: true }).click();
    await expect.poll(faceChips).toEqual(['Wer?']);
    await page.getByRole('button', { name: '←', exact: true }).click();
    await expect.poll(faceChips).toEqual(['Mia Gerber', 'Wer?']);
    expect(await panel().locator('.pp-edit').count()).toBe(0);
    expect(await panel().locator('.pp-face.sel').count()).toBe(0);
    await panel().getByRole('button', { name: '+ Person' }).click();
    expect(await editField().inputValue()).toBe('');
    expect(await requests(h, 'POST', '/api/')).toEqual([]);
  });

  it('offers only the sides of a conflict that name a person by id', async () => {
    // one conflict without the face's person id, one without either id
    const shirtOnly = { ...conflicts[0]!, face_person_id: undefined };
    const neither = { ...conflicts[1]!, face_person_id: undefined, shirt_person_id: null };
    await setShoot([{ people_check: [shirtOnly, neither] }, {}], faces);
    await openLoupe();
    expect(await panel().locator('.conflict').count()).toBe(2);
    expect(await panel().locator('.conflict').first().locator('button').allTextContents()).toEqual(['Nina Schmid']);
    expect(await panel().locator('.conflict').nth(1).locator('button').count()).toBe(0);
    await panel().locator('.conflict').first().getByRole('button', { name: 'Nina Schmid' }).click();
    await page.locator('.toast', { hasText: 'Nina Schmid festgelegt' }).waitFor();
    expect(await bodies('POST', '/api/images/1/people-check')).toEqual([{ face_id: 1, person_id: 3 }]);
  });

  it('leaves the edit row, the chips and the conflicts as they were when a call fails', async () => {
    await h.control('POST', '/fail', { method: 'POST', path: '/api/faces/2/assign', status: 500, detail: 'kaputt' });
    await h.control('POST', '/fail', { method: 'POST', path: '/api/images/1/people-check', status: 500, detail: 'kaputt' });
    await h.control('POST', '/fail', { method: 'DELETE', path: '/api/images/1/persons/3', status: 500, detail: 'kaputt' });
    await openLoupe();
    await panel().locator('.pp-face', { hasText: 'Wer?' }).click();
    await editField().fill('Jemand');
    await answered('POST', '/api/faces/2/assign', () => editField().press('Enter'));
    await answered('POST', '/api/images/1/people-check', () => panel().locator('.conflict button').first().click());
    await answered('DELETE', '/api/images/1/persons/3', () =>
      panel().locator('.pp-chip', { hasText: 'Nina Schmid' }).getByRole('button').click(),
    );
    expect(await editField().inputValue()).toBe('Jemand');
    expect(await personChips()).toEqual(['Lea Huber✕', 'Nina Schmid (Trikot)✕']);
    expect(await panel().locator('.conflict button.on').allTextContents()).toEqual(['Nina Schmid']);
    expect(await toastTexts()).toEqual([]);
    expect(await requests(h, 'GET', '/api/images/1/faces')).toEqual([]);
    expect(await requests(h, 'GET', '/api/shoots/1/images')).toEqual([]);
    await h.control('DELETE', '/fail');
  });
});

describe('screenshots of the panels', () => {
  const shot = (target: Page | Locator, name: string) => target.screenshot({ path: path.join(screenshotDir, `${name}.png`) });
  const css = (locator: Locator, property: string) =>
    locator.first().evaluate((el, p) => getComputedStyle(el).getPropertyValue(p), property);

  it('"Wer ist das?" and the people of a picture with a conflict, on the seeded shoot', async () => {
    mkdirSync(screenshotDir, { recursive: true });
    await h.backend.reset();
    page = await openShoot(h, 'FC Wettingen U17 – Heimspiel');
    await page.getByRole('button', { name: 'Wer ist das?' }).click();
    await page.locator('.who-card img').first().waitFor();
    const card = page.locator('.who-card').first();
    expect(await css(card.locator('.face-x button'), 'display')).toBe('none');
    await card.locator('.face-x').first().hover();
    expect(await css(card.locator('.face-x button'), 'display')).toBe('block');
    expect(await css(card.locator('.face-x img'), 'width')).toBe('44px');
    await shot(page, 'shoot-who');

    await page.getByRole('button', { name: 'Wer ist das?' }).click();
    await page.locator('.cellx').nth(2).dblclick();
    const panel = page.locator('.people-panel');
    await panel.locator('.conflict').waitFor();
    await panel.locator('.pp-face').first().click();
    await panel.locator('.pp-edit').waitFor();
    expect(await css(panel.locator('.conflict'), 'background-color')).toBe('rgba(240, 180, 60, 0.12)');
    expect(await css(panel.locator('.pp-face.sel'), 'outline-color')).toBe('rgb(240, 180, 60)');
    expect(await css(panel.locator('.pp-face img'), 'border-radius')).toBe('50%');
    await shot(page, 'shoot-loupe-people');
  });
});
