// The face naming panels of the shoot page against the demo backend: "Wer ist das?" with its
// group cards and re-run, and the people of the picture in the loupe.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { screenshotDir } from './harness';
import { openShoot, requests, signalChange, startHarness, type Harness } from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

const person = (id: number, name: string) => ({ id, name, number: null, team: null });
const persons = [person(1, 'Mia Gerber'), person(2, 'Lea Huber'), person(3, 'Nina Schmid')];

type Face = { id: number; image: number; cluster?: number | null; person?: number | null };

function faceRecords(faces: Face[]) {
  return faces.map((f) => ({
    id: f.id,
    image_id: f.image,
    shoot_id: 1,
    person_id: f.person ?? null,
    cluster_id: f.cluster ?? null,
    ignored: false,
    bbox: [0.2, 0.2, 0.4, 0.5],
  }));
}

// One shoot "Gruppen" of the given pictures and faces.
async function setShoot(images: Record<string, unknown>[], faces: Face[]) {
  await h.control('POST', '/reset', { empty: true });
  await h.control('PUT', '/data', {
    shoots: [{ id: 1, name: 'Gruppen', folder: '/home/test/Gruppen', settings: '{}', created: 1_700_000_000, job_id: null, cover: null }],
    images: images.map((img, i) => ({ id: i + 1, shoot_id: 1, filename: `IMG_${i + 1}.CR3`, ...img })),
    faces: faceRecords(faces),
    persons,
    jobs: [],
  });
  await h.control('DELETE', '/requests');
}

const bodies = async (method: string, path: string) =>
  (await requests(h, method, path)).filter((r) => r.path === path).map((r) => (r.body === null ? null : JSON.parse(r.body)));

// Runs the action, waits for the page to receive the answer of that call and to draw after it.
async function answered(method: string, path: string, action: () => Promise<unknown>) {
  const answer = page.waitForResponse((r) => r.request().method() === method && new URL(r.url()).pathname === path);
  await action();
  await answer;
  await page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
}

const toastTexts = () => page.locator('.toast').allTextContents();

// Records every key-down that reaches the window, as the shoot page's shortcuts would see it.
const watchWindowKeys = () =>
  page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { seenKeys: string[] }).seenKeys = seen;
    window.addEventListener('keydown', (e) => seen.push(e.key));
  });
const windowKeys = () => page.evaluate(() => (window as unknown as { seenKeys: string[] }).seenKeys);

describe('"Wer ist das?"', () => {
  // Groups by size: c11 with 25 faces, c13 with 3, the named c14 with 2, c12 with 1, and a single face.
  const groupFaces: Face[] = [
    ...Array.from({ length: 25 }, (_, i) => ({ id: 1 + i, image: 1 + (i % 5), cluster: 11 })),
    ...[31, 32, 33].map((id) => ({ id, image: 2, cluster: 13 })),
    { id: 51, image: 3, cluster: 14, person: 1 },
    { id: 52, image: 4, cluster: 14, person: 1 },
    { id: 41, image: 5, cluster: 12 },
    { id: 61, image: 5 },
  ];
  const pictures = Array.from({ length: 5 }, () => ({}));

  const cards = () => page.locator('.who-card');
  const card = (i: number) => cards().nth(i);
  const field = (i: number) => card(i).getByPlaceholder('Name eingeben, Enter');
  const counts = () => page.locator('.who-count').allTextContents();
  const cropIds = (i: number) =>
    card(i)
      .locator('.face-x img')
      .evaluateAll((imgs) => imgs.map((img) => Number(/\/api\/faces\/(\d+)\/crop/.exec(img.getAttribute('src') ?? '')?.[1])));
  const focusedCard = () =>
    page.evaluate(() => {
      const cardOf = document.activeElement?.closest('.who-card');
      return cardOf ? [...document.querySelectorAll('.who-card')].indexOf(cardOf) : -1;
    });

  async function openPanel() {
    page = await openShoot(h, 'Gruppen');
    await page.getByRole('button', { name: 'Wer ist das?' }).click();
    await cards().first().waitFor();
  }

  beforeEach(() => setShoot(pictures, groupFaces));

  it('shows the unnamed groups with at most 10 lazy crops, the persons to complete and the focus in the first field', async () => {
    await openPanel();
    expect(await counts()).toEqual(['25 Gesichter', '3 Gesichter', '1 Gesichter']);
    expect(await cropIds(0)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    expect(await card(0).locator('.face-x img').first().getAttribute('loading')).toBe('lazy');
    expect(await card(0).locator('.face-x button').first().getAttribute('title')).toBe('Gehört nicht dazu');
    expect(await focusedCard()).toBe(0);
    expect(await field(0).getAttribute('list')).toBe('who-persons');
    expect(await page.locator('#who-persons option').evaluateAll((o) => o.map((x) => x.getAttribute('value')))).toEqual([
      'Mia Gerber',
      'Lea Huber',
      'Nina Schmid',
    ]);
    expect(await page.locator('.who-head .hint').textContent()).toBe(
      'Jede Gruppe ist eine Person. Name tippen, Enter – fertig für alle Bilder der Gruppe. Passt ein Gesicht nicht: ✕. Gegner oder Zuschauer: „Ignorieren“.',
    );
    const rerun = page.getByRole('button', { name: 'Neu erkennen' });
    expect(await rerun.getAttribute('title')).toBe('Mit den neu benannten Personen alle Bilder nochmals durchsuchen');
  });

  it('keeps every key typed in a name field away from the page', async () => {
    await openPanel();
    await watchWindowKeys();
    await field(1).click();
    await page.keyboard.type('eg');
    for (const key of ['ArrowLeft', 'Escape', 'Enter']) await field(1).press(key);
    expect(await windowKeys()).toEqual([]);
    expect(await field(1).inputValue()).toBe('eg');
  });

  it('names a group by a known person or a new name, moves the focus on and reloads the page', async () => {
    await openPanel();
    await h.control('DELETE', '/requests');
    await field(0).fill('   ');
    await field(0).press('Enter');

    await field(0).fill('  mia GERBER ');
    await field(0).press('Enter');
    await page.locator('.toast', { hasText: '25 Gesichter: mia GERBER' }).waitFor();
    expect(await bodies('POST', '/api/shoots/1/clusters/11/assign')).toEqual([{ person_id: 1 }]);
    expect(await counts()).toEqual(['3 Gesichter', '1 Gesichter']);
    await expect.poll(focusedCard).toBe(0);
    await expect.poll(async () => (await requests(h, 'GET', '/api/shoots/1/images')).length).toBeGreaterThan(0);

    // the last card: named by a new name, the focus goes nowhere
    await field(1).fill('Neue Spielerin');
    await field(1).press('Enter');
    await page.locator('.toast', { hasText: '1 Gesichter: Neue Spielerin' }).waitFor();
    expect(await bodies('POST', '/api/shoots/1/clusters/12/assign')).toEqual([{ name: 'Neue Spielerin' }]);
    // the page set its focus timer before the toast showed; a timer of the same delay set now fires after it
    await page.evaluate(() => new Promise((done) => setTimeout(done, 50)));
    expect(await focusedCard()).toBe(-1);

    await field(0).fill('Lea Huber');
    await field(0).press('Enter');
    await page.locator('.empty').waitFor();
    expect(await page.locator('.empty').textContent()).toBe(
      'Alle Gruppen sind benannt. 🎉 Einzelne Gesichter benennst du im Bild (Doppelklick auf ein Bild).',
    );
    expect((await requests(h, 'POST', '/api/shoots/1/clusters')).length).toBe(3);
  });

  it('takes faces out of their group, keeping the card with a count of 0, and hides ignored groups', async () => {
    await openPanel();
    await card(0).locator('.face-x').nth(2).hover();
    await answered('POST', '/api/faces/3/uncluster', () => card(0).locator('.face-x button').nth(2).click());
    expect(await counts()).toEqual(['24 Gesichter', '3 Gesichter', '1 Gesichter']);
    expect(await cropIds(0)).toEqual([1, 2, 4, 5, 6, 7, 8, 9, 10, 11]);

    // the change signal after the call would reload the list, which no longer holds the empty group
    await h.control('POST', '/hold', { method: 'GET', path: '/api/shoots/1/clusters' });
    await card(2).locator('.face-x').hover();
    await answered('POST', '/api/faces/41/uncluster', () => card(2).locator('.face-x button').click());
    expect(await counts()).toEqual(['24 Gesichter', '3 Gesichter', '0 Gesichter']);
    expect(await card(2).locator('.face-x').count()).toBe(0);

    await answered('POST', '/api/shoots/1/clusters/13/ignore', () => card(1).getByRole('button', { name: 'Ignorieren' }).click());
    expect(await counts()).toEqual(['24 Gesichter', '0 Gesichter']);
    expect(await bodies('POST', '/api/shoots/1/clusters/13/ignore')).toEqual([{}]);
    expect(await bodies('POST', '/api/faces/3/uncluster')).toEqual([{}]);
    expect(await toastTexts()).toEqual([]);
  });

  it('leaves cards, counts and texts as they were when a call fails', async () => {
    for (const path of ['/api/shoots/1/clusters/11/assign', '/api/shoots/1/clusters/13/ignore', '/api/faces/1/uncluster']) {
      await h.control('POST', '/fail', { method: 'POST', path, status: 500, detail: 'kaputt' });
    }
    await openPanel();
    await field(0).fill('Jemand');
    await h.control('DELETE', '/requests');
    await answered('POST', '/api/shoots/1/clusters/11/assign', () => field(0).press('Enter'));
    await answered('POST', '/api/shoots/1/clusters/13/ignore', () => card(1).getByRole('button', { name: 'Ignorieren' }).click());
    await card(0).locator('.face-x').first().hover();
    await answered('POST', '/api/faces/1/uncluster', () => card(0).locator('.face-x button').first().click());
    expect(await counts()).toEqual(['25 Gesichter', '3 Gesichter', '1 Gesichter']);
    expect(await field(0).inputValue()).toBe('Jemand');
    expect(await toastTexts()).toEqual([]);
    expect(await requests(h, 'GET', '/api/shoots/1/images')).toEqual([]);
    await h.control('DELETE', '/fail');
  });

  it('reloads on a change signal and keeps the typed names by group', async () => {
    await openPanel();
    await field(1).fill('halb getippt');
    await h.control('PUT', '/data', { faces: faceRecords(groupFaces.filter((f) => f.cluster !== 11)) });
    await signalChange(h);
    await expect.poll(counts).toEqual(['3 Gesichter', '1 Gesichter']);
    expect(await field(0).inputValue()).toBe('halb getippt');
  });

  it('re-runs the recognition, busy until its job ended, also when the panel was closed meanwhile', async () => {
    await h.control('POST', '/outcomes', [
      { kind: 'people', hold: true },
      { kind: 'people', hold: true },
    ]);
    const runningJob = async () => {
      const { jobs } = (await h.control('GET', '/state')) as { jobs: { id: number; status: string }[] };
      return jobs.find((j) => j.status === 'running' || j.status === 'queued')!.id;
    };
    await openPanel();
    const button = page.locator('.who-head button');
    await h.control('DELETE', '/requests');
    await button.click();
    await expect.poll(() => button.textContent()).toBe('erkenne …');
    expect(await button.isDisabled()).toBe(true);
    expect(await bodies('POST', '/api/shoots/1/run/people')).toEqual([{}]);
    await h.control('POST', '/finish-job', { id: await runningJob(), status: 'failed', error: 'kaputt' });
    const done = 'Personen neu erkannt – benannte Personen werden jetzt auch in den übrigen Bildern gefunden';
    await page.locator('.toast', { hasText: done }).waitFor();
    expect(await button.textContent()).toBe('Neu erkennen');
    expect(await button.isDisabled()).toBe(false);
    expect((await requests(h, 'GET', '/api/shoots/1/clusters')).length).toBeGreaterThan(0);

    // a second run, and the panel closed while it runs
    await button.click();
    await expect.poll(() => button.textContent()).toBe('erkenne …');
    await page.getByTitle('Raster (G)').click();
    await page.locator('.lib-who').waitFor({ state: 'detached' });
    await h.control('DELETE', '/requests');
    await h.control('POST', '/finish-job', { id: await runningJob() });
    await expect.poll(async () => (await toastTexts()).filter((t) => t === done).length, { timeout: 20_000 }).toBe(2);
    await expect.poll(async () => (await requests(h, 'GET', '/api/shoots/1/images')).length).toBeGreaterThan(0);
  });

  it('frees the re-run button when the start fails, without a toast', async () => {
    await h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/1/run/people', status: 500, detail: 'kaputt' });
    await openPanel();
    const button = page.locator('.who-head button');
    await answered('POST', '/api/shoots/1/run/people', () => button.click());
    expect(await button.textContent()).toBe('Neu erkennen');
    expect(await button.isDisabled()).toBe(false);
    expect(await toastTexts()).toEqual([]);
    await h.control('DELETE', '/fail');
  });
});

describe('the people of the picture in the loupe', () => {
  const conflicts = [
    { face_id: 1, face_person: 'Mia Gerber', face_person_id: 1, shirt_person: 'Nina Schmid', shirt_person_id: 3, shirt: ['name', 'number'], chosen: 'shirt' },
    { face_id: 2, face_person: 'Lea Huber', face_person_id: 2, shirt_person: null, shirt_person_id: 3, shirt: ['number'], chosen: null },
  ];
  const pictures = [
    { others: [{ person_id: 2, via: '#manuell' }, { person_id: 3, via: 'number' }], people_check: conflicts },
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
    expect(await panel().locator('.pp-chip').evaluateAll((c) => c.map((x) => x.getAttribute('title')))).toEqual([
      'manuell hinzugefügt',
      'über Trikot erkannt',
    ]);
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
    await expect.poll(() => bodies('POST', '/api/images/1/people-check')).toEqual([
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
  const css = (locator: Locator, property: string) => locator.first().evaluate((el, p) => getComputedStyle(el).getPropertyValue(p), property);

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
