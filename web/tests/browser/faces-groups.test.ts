// The panel "Wer ist das?" of the shoot page against the demo backend: the group cards, naming,
// taking faces out, ignoring, failures, reloads and the re-run with its job.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import * as fx from './faces-fixture';
import { openShoot, requests, signalChange, startHarness, type Harness } from './shoot-fixture';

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

  it('offers in the completion list every known name, also after a name was typed into a card', async () => {
    await openPanel();
    const offered = () => page.locator('#who-persons option').evaluateAll((o) => o.map((x) => x.getAttribute('value')));
    await field(1).click();
    await page.keyboard.type('Lea Huber');
    expect(await field(1).inputValue()).toBe('Lea Huber');
    expect(await field(1).evaluate((f) => f === document.activeElement)).toBe(true);
    expect(await offered()).toEqual(['Mia Gerber', 'Lea Huber', 'Nina Schmid']);
  });

  it('keeps every key typed in a name field away from the page', async () => {
    await openPanel();
    await watchWindowKeys();
    await field(1).click();
    await page.keyboard.type('eg');
    for (const key of ['ArrowLeft', 'ArrowDown', 'Escape', 'Control+a']) await field(1).press(key);
    expect(await field(1).inputValue()).toBe('eg');
    // Enter in an empty field names nothing, so the card stays in place
    await field(1).fill('');
    await field(1).press('Enter');
    expect(await windowKeys()).toEqual([]);
    expect(await counts()).toEqual(['25 Gesichter', '3 Gesichter', '1 Gesichter']);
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

  it('leaves the focus in the field the user types in when a reload brings a new first group', async () => {
    await openPanel();
    await field(1).click();
    await page.keyboard.type('ab');
    const bigger = Array.from({ length: 30 }, (_, i) => ({ id: 101 + i, image: 1 + (i % 5), cluster: 15 }));
    await h.control('PUT', '/data', { faces: fx.faceRecords([...groupFaces, ...bigger]) });
    await signalChange(h);
    await expect.poll(counts).toEqual(['30 Gesichter', '25 Gesichter', '3 Gesichter', '1 Gesichter']);
    await page.keyboard.type('c');
    expect(await focusedCard()).toBe(2);
    expect(await field(2).inputValue()).toBe('abc');
    expect(await field(0).inputValue()).toBe('');
  });

  it('draws only the cards near the view, every card in order as it is scrolled, and keeps the focused one', async () => {
    const many: Face[] = Array.from({ length: 600 }, (_, i) => ({ id: 1001 + i, image: 1 + (i % 5), cluster: 2001 + i }));
    await setShoot(pictures, many);
    await openPanel();
    const drawnFirst = await cards().count();
    expect(drawnFirst).toBeLessThan(200);
    expect(await focusedCard()).toBe(0);
    await field(0).fill('halb');
    const cropOf = (card: Element) =>
      Number(/\/api\/faces\/(\d+)\/crop/.exec(card.querySelector('.face-x img')?.getAttribute('src') ?? '')?.[1]);
    // Screen by screen to the end, taking the cards each view shows: all of them, once, in order,
    // and never more than a few screens' worth drawn.
    const box = page.locator('.lib-who');
    const height = await box.evaluate((el) => el.clientHeight);
    const seen: number[] = [];
    let mostDrawn = 0;
    for (let top = 0; top < (await box.evaluate((el) => el.scrollHeight)); top += height) {
      const shown = await box.evaluate(async (el, to) => {
        el.scrollTop = to;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const view = el.getBoundingClientRect();
        return [...document.querySelectorAll('.who-card')]
          .filter((c) => c.getBoundingClientRect().bottom > view.top && c.getBoundingClientRect().top < view.bottom)
          .map((c) => /\/api\/faces\/(\d+)\/crop/.exec(c.querySelector('.face-x img')?.getAttribute('src') ?? '')?.[1]);
      }, top);
      expect(shown.length).toBeGreaterThan(0);
      for (const id of shown) if (!seen.includes(Number(id))) seen.push(Number(id));
      mostDrawn = Math.max(mostDrawn, await cards().count());
    }
    expect(seen).toEqual(many.map((f) => f.id));
    expect(mostDrawn).toBeLessThan(300);
    // the card being typed into stays, with its text and the focus, however far it was scrolled
    expect(await page.locator('.who-card').first().evaluate(cropOf)).toBe(1001);
    expect(await focusedCard()).toBe(0);
    expect(await field(0).inputValue()).toBe('halb');
  });

  it('reloads on a change signal and keeps the typed names by group', async () => {
    await openPanel();
    await field(1).fill('halb getippt');
    await h.control('PUT', '/data', { faces: fx.faceRecords(groupFaces.filter((f) => f.cluster !== 11)) });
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
    await h.control('POST', '/finish-job', { id: await runningJob(), status: 'failed', error: 'Modell fehlt\nTraceback …' });
    await page.locator('.toast.error', { hasText: 'Modell fehlt' }).waitFor();
    expect(await toastTexts()).toEqual(['Modell fehlt']);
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
    const done = 'Personen neu erkannt – benannte Personen werden jetzt auch in den übrigen Bildern gefunden';
    await page.locator('.toast.ok', { hasText: done }).waitFor();
    await expect.poll(async () => (await requests(h, 'GET', '/api/shoots/1/images')).length).toBeGreaterThan(0);
  });

  it('shows a cancelled re-run, or one whose error says nothing, with the fallback text', async () => {
    await openPanel();
    const button = page.locator('.who-head button');
    for (const outcome of [
      { kind: 'people', status: 'cancelled', error: null, stepMs: 20 },
      { kind: 'people', status: 'failed', error: ' \n\n', stepMs: 20 },
    ]) {
      await h.control('POST', '/outcomes', [outcome]);
      await fx.markToasts(page);
      await h.control('DELETE', '/requests');
      await button.click();
      await fx.newToast(page, 'error', 'Erkennung fehlgeschlagen').waitFor();
      expect(await fx.newToast(page, 'error', 'Erkennung fehlgeschlagen').textContent()).toBe('Erkennung fehlgeschlagen');
      expect(await page.locator('.toast.ok').count()).toBe(0);
      await expect.poll(() => button.isDisabled()).toBe(false);
      expect((await requests(h, 'GET', '/api/shoots/1/clusters')).length).toBeGreaterThan(0);
    }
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
