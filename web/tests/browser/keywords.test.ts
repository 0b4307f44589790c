// The keyword panel and the suggestion review on the real shoot page against the demo backend.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { rowsPerRun } from '../../src/pages/shoot/panels/keywordListRuns';
import { screenshotDir } from './harness';
import { buildState, openShoot, requests, signalChange, startHarness, type Harness } from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

// Six pictures (ids 1 to 6). The demo's search suggests the second and fifth picture of a
// shoot unless they carry the keyword already: "Jubel" finds 2 and 5, "Maskottchen" nothing.
const keywords = [
  { id: 1, name: 'Jubel', prompt: 'players cheering' },
  { id: 2, name: 'Maskottchen', prompt: '' },
  { id: 3, name: 'Fahne', prompt: '' },
  { id: 4, name: 'aussen', prompt: 'outside the stadium' },
  { id: 5, name: 'Zweikampf', prompt: 'duel for the ball' },
];

async function setUp(extra: Record<string, unknown> = {}) {
  const state = buildState([{ name: 'Match', pictures: Array.from({ length: 6 }, () => ({ faces: 1 })) }]);
  await h.control('POST', '/reset', { empty: true });
  await h.control('PUT', '/data', {
    ...state,
    keywords,
    imageKeywords: [
      { image_id: 1, keyword_id: 1, state: 'confirmed' },
      { image_id: 2, keyword_id: 2, state: 'manual' },
      { image_id: 5, keyword_id: 2, state: 'manual' },
    ],
    suggestions: [
      { image_id: 6, keyword_id: 5 },
      { image_id: 3, keyword_id: 5 },
    ],
    ...extra,
  });
}

async function openPanel() {
  page = await openShoot(h, 'Match');
  await page.getByRole('button', { name: 'Stichwörter', exact: true }).click();
  await page.locator('.kw-row').first().waitFor();
}

const row = (name: string) => page.locator('.kw-row', { has: page.locator('b', { hasText: new RegExp(`^${name}$`) }) });
const rowNames = () => page.locator('.kw-row b').allTextContents();
const toast = (text: string) => page.locator('.toast', { hasText: text });
const clearRequests = () => h.control('DELETE', '/requests');
const bodies = async (method: string, path: string) =>
  (await requests(h, method, path)).filter((r) => r.path === path).map((r) => JSON.parse(r.body ?? 'null') as unknown);

// Counts the key-down events that reach the window, where the shoot page's keys listen.
async function watchWindowKeys() {
  await page.evaluate(() => {
    const w = window as unknown as { __keys: number };
    w.__keys = 0;
    window.addEventListener('keydown', () => (w.__keys += 1));
  });
}
const windowKeys = () => page.evaluate(() => (window as unknown as { __keys: number }).__keys);

beforeEach(async () => {
  await setUp();
});

describe('the keyword list', () => {
  it('lists used keywords first, by letters, with counts, search rules and ready-made lists', async () => {
    await openPanel();
    expect(await rowNames()).toEqual(['Jubel', 'Maskottchen', 'Zweikampf', 'aussen', 'Fahne']);
    expect(await page.locator('.kw-count').allTextContents()).toEqual(['1 Bild', '2 Bilder', '0 Bilder', '0 Bilder', '0 Bilder']);
    expect(await page.locator('.kw-prompt').allTextContents()).toEqual([
      'players cheering',
      'Beschreibung hinzufügen',
      'duel for the ball',
      'outside the stadium',
      'Beschreibung hinzufügen',
    ]);

    const fahne = row('Fahne').getByRole('button', { name: 'Bilder vorschlagen' });
    expect(await fahne.isDisabled()).toBe(true);
    expect(await fahne.getAttribute('title')).toBe('Zuerst eine Beschreibung eingeben oder ein paar Bilder von Hand zuordnen');
    const maskottchen = row('Maskottchen').getByRole('button', { name: 'Bilder vorschlagen' });
    expect(await maskottchen.isEnabled()).toBe(true);
    expect(await maskottchen.getAttribute('title')).toBe('Passende Bilder in diesem Shoot suchen');
    expect(await row('Zweikampf').getByRole('button', { name: '2 Vorschläge prüfen' }).count()).toBe(1);

    expect(await page.locator('.kw-themes').textContent()).toBe('Fertige Liste hinzufügen:FussballVolleyballPublikum');
    expect(await page.locator('.kw-panel .empty').count()).toBe(0);
  });

  it('shows the empty text without keywords, and the new ones after a change signal', async () => {
    await setUp({ keywords: [], imageKeywords: [], suggestions: [] });
    page = await openShoot(h, 'Match');
    await page.getByRole('button', { name: 'Stichwörter', exact: true }).click();
    await page.locator('.kw-panel .empty', { hasText: 'Noch keine Stichwörter. Lege eines an oder füge eine Liste hinzu.' }).waitFor();
    await h.control('PUT', '/data', { keywords: [{ id: 9, name: 'Fans', prompt: '' }] });
    await h.control('POST', '/push', { events: [{ message: 'status' }] });
    await expect.poll(rowNames).toEqual(['Fans']);
    expect(await page.locator('.kw-panel .empty').count()).toBe(0);
  });
});

describe('adding keywords', () => {
  it('sends the name as typed with its description, empties both fields and lists it', async () => {
    await openPanel();
    const name = page.getByPlaceholder('Neues Stichwort, z. B. Maskottchen');
    const prompt = page.getByPlaceholder('Beschreibung für die Suche (optional, am besten Englisch: „costumed mascot“)');
    const add = page.getByRole('button', { name: 'Hinzufügen', exact: true });

    await name.fill('   ');
    expect(await add.isDisabled()).toBe(true);
    await clearRequests();
    await watchWindowKeys();
    await name.press('Enter');
    await name.fill(' Fankurve ');
    await prompt.fill('fans with flags');
    await prompt.press('Enter');
    await expect.poll(rowNames).toContain('Fankurve');
    expect(await bodies('POST', '/api/keywords')).toEqual([{ name: ' Fankurve ', prompt: 'fans with flags' }]);
    expect(await name.inputValue()).toBe('');
    expect(await prompt.inputValue()).toBe('');
    expect(await windowKeys()).toBe(0);
    expect(await page.locator('.toast').count()).toBe(0);

    await name.fill('Tor');
    await add.click();
    await expect.poll(rowNames).toContain('Tor');
    expect((await bodies('POST', '/api/keywords')).at(-1)).toEqual({ name: 'Tor', prompt: '' });
  });

  it('shows the error and keeps the texts when adding fails', async () => {
    await openPanel();
    await h.backend.fail({ method: 'POST', path: '/api/keywords', status: 409, detail: 'Stichwort gibt es schon' });
    await page.getByPlaceholder('Neues Stichwort, z. B. Maskottchen').fill('Jubel2');
    await page.getByPlaceholder(/^Beschreibung für die Suche/).fill('x');
    await page.getByRole('button', { name: 'Hinzufügen', exact: true }).click();
    await page.locator('.toast.error', { hasText: 'Stichwort gibt es schon' }).waitFor();
    expect(await page.getByPlaceholder('Neues Stichwort, z. B. Maskottchen').inputValue()).toBe('Jubel2');
    expect(await page.getByPlaceholder(/^Beschreibung für die Suche/).inputValue()).toBe('x');
    await h.backend.clearFailures();
  });

  it('adds a ready-made list with a toast; a failure shows nothing', async () => {
    await openPanel();
    await clearRequests();
    await page.locator('.kw-themes').getByRole('button', { name: 'Publikum' }).click();
    await toast('Liste „Publikum“ hinzugefügt').waitFor();
    await expect.poll(rowNames).toEqual(expect.arrayContaining(['Fans', 'Fahnen']));
    expect(await bodies('POST', '/api/keywords')).toEqual([{ theme: 'Publikum' }]);

    await h.backend.fail({ method: 'POST', path: '/api/keywords', status: 500, detail: 'kaputt', times: 1 });
    await page.locator('.kw-themes').getByRole('button', { name: 'Volleyball' }).click();
    await expect.poll(async () => (await bodies('POST', '/api/keywords')).length).toBe(2);
    // a later list that goes through shows that the failed one has been answered by then
    await page.locator('.kw-themes').getByRole('button', { name: 'Publikum' }).click();
    await expect.poll(() => toast('Liste „Publikum“ hinzugefügt').count()).toBe(2);
    expect(await page.locator('.toast', { hasText: 'kaputt' }).count()).toBe(0);
    expect(await page.locator('.toast', { hasText: 'Volleyball' }).count()).toBe(0);
    await h.backend.clearFailures();
  });
});

describe('descriptions', () => {
  it('saves once on Enter, on leaving the field, and not at all on Escape', async () => {
    await openPanel();
    await clearRequests();
    await watchWindowKeys();
    await row('Fahne').getByRole('button', { name: 'Beschreibung hinzufügen' }).click();
    const field = row('Fahne').getByPlaceholder('Beschreibung (Englisch)');
    expect(await field.evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await field.inputValue()).toBe('');
    await field.fill('waving flags');
    // leaving the field while its save is on the way sends nothing more
    await h.control('POST', '/hold', { method: 'PATCH', path: '/api/keywords/3' });
    await field.press('Enter');
    await expect.poll(() => h.control('GET', '/held')).toEqual({ waiting: 1 });
    await page.locator('.kw-panel h2').click();
    await h.control('POST', '/release', { path: '/api/keywords/3' });
    await row('Fahne').getByRole('button', { name: 'waving flags' }).waitFor();
    expect(await bodies('PATCH', '/api/keywords/3')).toEqual([{ prompt: 'waving flags' }]);

    await row('Jubel').locator('.kw-prompt').click();
    const jubel = row('Jubel').getByPlaceholder('Beschreibung (Englisch)');
    expect(await jubel.inputValue()).toBe('players cheering');
    await jubel.fill('anders');
    await jubel.press('Escape');
    await row('Jubel').getByRole('button', { name: 'players cheering' }).waitFor();
    expect(await bodies('PATCH', '/api/keywords/1')).toEqual([]);

    await row('aussen').locator('.kw-prompt').click();
    await row('aussen').getByPlaceholder('Beschreibung (Englisch)').fill('');
    await page.locator('.kw-panel h2').click();
    await row('aussen').getByRole('button', { name: 'Beschreibung hinzufügen' }).waitFor();
    expect(await bodies('PATCH', '/api/keywords/4')).toEqual([{ prompt: '' }]);
    expect(await bodies('PATCH', '/api/keywords/3')).toHaveLength(1);
    expect(await windowKeys()).toBe(0);
  });

  it('keeps the field open when saving fails', async () => {
    await openPanel();
    await h.backend.fail({ method: 'PATCH', path: '/api/keywords/3', status: 500, detail: 'kaputt', times: 1 });
    await row('Fahne').locator('.kw-prompt').click();
    const field = row('Fahne').getByPlaceholder('Beschreibung (Englisch)');
    await field.fill('flags');
    await field.press('Enter');
    await expect.poll(async () => (await bodies('PATCH', '/api/keywords/3')).length).toBe(1);
    expect(await field.isVisible()).toBe(true);
    expect(await page.locator('.toast', { hasText: 'kaputt' }).count()).toBe(0);
    await field.press('Enter');
    await row('Fahne').getByRole('button', { name: 'flags' }).waitFor();
  });
});

describe('deleting', () => {
  it('deletes the keyword itself at once', async () => {
    await openPanel();
    await clearRequests();
    await row('Jubel').getByTitle('Stichwort löschen').click();
    await expect.poll(rowNames).toEqual(['Maskottchen', 'Zweikampf', 'aussen', 'Fahne']);
    expect((await requests(h, 'DELETE', '/api/')).map((r) => r.path)).toEqual(['/api/keywords/1']);
  });
});

describe('searching pictures', () => {
  it('disables every search while one runs, then opens the review of what it found', async () => {
    await h.backend.outcomes([{ kind: 'keyword_suggest', hold: true }]);
    await openPanel();
    await clearRequests();
    await row('Jubel').getByRole('button', { name: 'Bilder vorschlagen' }).click();
    await row('Jubel').getByRole('button', { name: 'sucht …' }).waitFor();
    for (const name of ['aussen', 'Maskottchen']) {
      expect(await row(name).getByRole('button', { name: 'Bilder vorschlagen' }).isDisabled()).toBe(true);
    }
    expect(await row('Zweikampf').getByRole('button', { name: '2 Vorschläge prüfen' }).isEnabled()).toBe(true);
    expect(await bodies('POST', '/api/shoots/1/keywords/1/suggest')).toEqual([{}]);
    // the new job shows in the sidebar at once
    await page.locator('.act').first().waitFor();

    const [job] = (await h.control('GET', '/state').then((s) => (s as { jobs: { id: number; kind: string }[] }).jobs)).filter(
      (j) => j.kind === 'keyword_suggest',
    );
    await h.backend.finishJob(job!.id);
    await page.locator('.kw-panel h2', { hasText: '„Jubel“ – 2 Vorschläge' }).waitFor();
    expect(await page.locator('.kw-sug img').evaluateAll((imgs) => imgs.map((i) => i.getAttribute('src')))).toEqual([
      '/api/images/2/thumb',
      '/api/images/5/thumb',
    ]);
  });

  it.each([
    ['the last line with text of the job error', 'Traceback\nModell nicht geladen\n\n', 'Modell nicht geladen'],
    ['the last line with text, not a later line of blanks', 'Traceback\nModell nicht geladen\n   \n', 'Modell nicht geladen'],
    ['"Suche fehlgeschlagen" without an error text', '', 'Suche fehlgeschlagen'],
    ['"Suche fehlgeschlagen" for an error of blank lines', ' \n\t\n', 'Suche fehlgeschlagen'],
  ])('a failed search shows %s', async (_, error, text) => {
    await h.backend.outcomes([{ kind: 'keyword_suggest', status: 'failed', error }]);
    await openPanel();
    await row('aussen').getByRole('button', { name: 'Bilder vorschlagen' }).click();
    await page.locator('.toast.error', { hasText: text }).waitFor();
    expect(await page.locator('.toast.error').allTextContents()).toEqual([text]);
    await row('aussen').getByRole('button', { name: 'Bilder vorschlagen', disabled: false }).waitFor();
    expect(await page.locator('.kw-review').count()).toBe(0);
  });

  it('shows the error of a search that cannot start', async () => {
    await h.backend.fail({ method: 'POST', path: '/api/shoots/1/keywords/4/suggest', status: 400, detail: 'Modell fehlt' });
    await openPanel();
    await row('aussen').getByRole('button', { name: 'Bilder vorschlagen' }).click();
    await page.locator('.toast.error', { hasText: 'Modell fehlt' }).waitFor();
    expect(await row('aussen').getByRole('button', { name: 'Bilder vorschlagen' }).isEnabled()).toBe(true);
    await h.backend.clearFailures();
  });

  it('counts a start whose answer names no job as a failed search: no wait, every search button free again', async () => {
    await h.backend.fail({ method: 'POST', path: '/api/shoots/1/keywords/4/suggest', status: 200, body: '{}' });
    await openPanel();
    await clearRequests();
    await row('aussen').getByRole('button', { name: 'Bilder vorschlagen' }).click();
    await page.locator('.toast.error', { hasText: 'Suche fehlgeschlagen' }).waitFor();
    await row('aussen').getByRole('button', { name: 'Bilder vorschlagen', disabled: false }).waitFor();
    expect(await row('Jubel').getByRole('button', { name: 'Bilder vorschlagen' }).isEnabled()).toBe(true);
    // nothing waits for a job: the job list was never asked for
    expect(await requests(h, 'GET', '/api/jobs')).toEqual([]);
    await h.backend.clearFailures();
  });

  it('tells when nothing was found', async () => {
    await openPanel();
    await row('Maskottchen').getByRole('button', { name: 'Bilder vorschlagen' }).click();
    await toast('Keine passenden Bilder für „Maskottchen“ gefunden').waitFor();
    expect(await page.locator('.kw-review').count()).toBe(0);
    expect(await row('Maskottchen').getByRole('button', { name: 'Bilder vorschlagen' }).isEnabled()).toBe(true);
  });

  it('goes on after the panel was closed: its toast shows, no review opens', async () => {
    await openPanel();
    await h.backend.outcomes([{ kind: 'keyword_suggest', hold: true }]);
    await row('Maskottchen').getByRole('button', { name: 'Bilder vorschlagen' }).click();
    await row('Maskottchen').getByRole('button', { name: 'sucht …' }).waitFor();
    await page.getByRole('button', { name: 'Stichwörter', exact: true }).click();
    await page.locator('.lib-grid .cellx').first().waitFor();
    const state = (await h.control('GET', '/state')) as { jobs: { id: number; kind: string; status: string }[] };
    const held = state.jobs.find((j) => j.kind === 'keyword_suggest' && j.status === 'running');
    await h.backend.finishJob(held!.id);
    await toast('Keine passenden Bilder für „Maskottchen“ gefunden').waitFor();
    expect(await page.locator('.kw-panel').count()).toBe(0);
  });
});

describe('a long list', () => {
  // 600 keywords, of which three (ids 500, 20 and 300) are used and so come first.
  const count = 600;
  const nameOf = (id: number) => `Stichwort ${String(id).padStart(3, '0')}`;
  const used = [500, 20, 300];
  const order = [...used.sort((a, b) => a - b), ...Array.from({ length: count }, (_, i) => i + 1).filter((id) => !used.includes(id))].map(
    nameOf,
  );
  const longList = () =>
    setUp({
      keywords: Array.from({ length: count }, (_, i) => ({ id: i + 1, name: nameOf(i + 1), prompt: '' })),
      imageKeywords: used.map((keyword_id) => ({ image_id: 1, keyword_id, state: 'manual' })),
      suggestions: [],
    });
  const scrollTo = (top: number | 'end') =>
    page.locator('.lib-who').evaluate(async (box, to) => {
      box.scrollTop = to === 'end' ? box.scrollHeight : to;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }, top);

  // Scrolls down until the row is drawn, then into view.
  const showRow = async (name: string) => {
    for (let top = 0; (await row(name).count()) === 0; top += 500) await scrollTo(top);
    await row(name).scrollIntoViewIfNeeded();
  };

  it('draws only the rows near the view, and every row in order comes into view by scrolling', async () => {
    await longList();
    await openPanel();
    const drawnAtOpen = await page.locator('.kw-row').count();
    expect(drawnAtOpen).toBeGreaterThan(0);
    expect(drawnAtOpen).toBeLessThan(100);
    expect((await rowNames()).slice(0, 4)).toEqual(order.slice(0, 4));
    expect(await page.locator('.kw-count').first().textContent()).toBe('1 Bild');

    // Screen by screen to the end, taking the rows each view shows: all of them, once, in order.
    const seen: string[] = [];
    const height = await page.locator('.lib-who').evaluate((box) => box.clientHeight);
    const total = await page.locator('.lib-who').evaluate((box) => box.scrollHeight);
    for (let top = 0; top < total; top += height) {
      await scrollTo(top);
      const visible = await page.locator('.kw-row').evaluateAll((rows) => {
        const view = document.querySelector('.lib-who')!.getBoundingClientRect();
        return rows
          .filter((r) => r.getBoundingClientRect().bottom > view.top && r.getBoundingClientRect().top < view.bottom)
          .map((r) => r.querySelector('b')!.textContent!);
      });
      expect(visible.length).toBeGreaterThan(0);
      for (const name of visible) if (!seen.includes(name)) seen.push(name);
      expect(await page.locator('.kw-row').count()).toBeLessThan(150);
    }
    expect(seen).toEqual(order);
    // the list is as high as before: scrolling there and back finds the first row where it was
    expect(await page.locator('.lib-who').evaluate((box) => box.scrollHeight)).toBe(total);
  });

  it('acts on the right keyword far down the list', async () => {
    await longList();
    await openPanel();
    await scrollTo('end');
    await row(nameOf(count)).waitFor();
    expect(await row(nameOf(count)).isVisible()).toBe(true);
    await clearRequests();
    await row(nameOf(count)).getByTitle('Stichwort löschen').click();
    await expect.poll(async () => (await requests(h, 'DELETE', '/api/')).map((r) => r.path)).toEqual([`/api/keywords/${count}`]);
    await expect.poll(() => row(nameOf(count)).count()).toBe(0);
    await row(nameOf(count - 1)).waitFor();
  });

  it('keeps the description being edited, its text and its focus while it is scrolled away and the list reloads', async () => {
    await longList();
    await openPanel();
    // the last row of the third run (the three used ones and the unused ones from 1 on, without
    // 20, before it): the new row above it moves it into the next run
    const id = 3 * rowsPerRun - 2;
    const name = nameOf(id);
    await showRow(name);
    await row(name).locator('.kw-prompt').click();
    const field = row(name).getByPlaceholder('Beschreibung (Englisch)');
    await field.fill('flags in the wind');
    await clearRequests();

    await scrollTo('end');
    expect(await field.evaluate((el) => el === document.activeElement)).toBe(true);
    // a keyword that sorts before every unused one moves their rows down by one
    await h.control('PUT', '/data', { keywords: [{ id: 900, name: 'Aaa', prompt: '' }, ...(await keywordsNow())] });
    await signalChange(h);
    await scrollTo(0);
    await expect.poll(() => rowNames().then((names) => names.includes('Aaa'))).toBe(true);
    await field.scrollIntoViewIfNeeded();
    expect(await field.inputValue()).toBe('flags in the wind');
    expect(await field.evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await requests(h, 'PATCH', '/api/')).toEqual([]);

    await field.press('Enter');
    await row(name).getByRole('button', { name: 'flags in the wind' }).waitFor();
    expect(await bodies('PATCH', `/api/keywords/${id}`)).toEqual([{ prompt: 'flags in the wind' }]);
  });

  it('keeps the focused row and its neighbours while it is scrolled away, so Tab goes on to the next row', async () => {
    await longList();
    await openPanel();
    // the last row of the third run; Tab from its ✕ reaches the next run's first row
    const id = 3 * rowsPerRun - 2;
    await showRow(nameOf(id));
    await row(nameOf(id)).getByTitle('Stichwort löschen').focus();
    await scrollTo('end');
    await row(nameOf(count)).waitFor();
    const focusedRow = () => page.evaluate(() => document.activeElement?.closest('.kw-row')?.querySelector('b')?.textContent ?? null);
    expect(await focusedRow()).toBe(nameOf(id));
    await page.keyboard.press('Tab');
    expect(await focusedRow()).toBe(nameOf(id + 1));
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('link kw-prompt');
    await page.keyboard.press('Shift+Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('title'))).toBe('Stichwort löschen');
    expect(await focusedRow()).toBe(nameOf(id));
  });

  const keywordsNow = async () => ((await h.control('GET', '/state')) as { keywords: unknown[] }).keywords;
});

describe('the review', () => {
  const openReview = async () => {
    await openPanel();
    await row('Zweikampf').getByRole('button', { name: '2 Vorschläge prüfen' }).click();
    await page.locator('.kw-panel h2', { hasText: '„Zweikampf“ – 2 Vorschläge' }).waitFor();
  };
  const send = () => page.locator('.kw-panel .row button.primary');

  it('starts with every picture accepted and sends the accepted, then the rejected ones', async () => {
    await setUp({ suggestions: [6, 3, 4].map((image_id) => ({ image_id, keyword_id: 5 })) });
    await openPanel();
    await row('Zweikampf').getByRole('button', { name: '3 Vorschläge prüfen' }).click();
    const tiles = page.locator('.kw-sug');
    await tiles.nth(2).waitFor();
    expect(
      await tiles.evaluateAll((els) => els.map((e) => [e.getAttribute('title'), e.getAttribute('aria-pressed'), e.textContent])),
    ).toEqual([
      ['IMG_0006.CR3', 'true', '✓'],
      ['IMG_0003.CR3', 'true', '✓'],
      ['IMG_0004.CR3', 'true', '✓'],
    ]);
    expect(await send().textContent()).toBe('3 übernehmen');
    await tiles.nth(2).click();
    await tiles.nth(0).click();
    expect(await tiles.evaluateAll((els) => els.map((e) => e.className))).toEqual(['kw-sug off', 'kw-sug', 'kw-sug off']);
    expect(await tiles.nth(0).textContent()).toBe('✕');
    expect(await send().textContent()).toBe('1 übernehmen');

    await clearRequests();
    await send().click();
    await toast('„Zweikampf“: 1 Bilder übernommen').waitFor();
    expect(await bodies('POST', '/api/images/keywords')).toEqual([
      { image_ids: [3], keyword_id: 5, state: 'confirmed' },
      { image_ids: [6, 4], keyword_id: 5, state: 'rejected' },
    ]);
    await expect.poll(() => page.locator('.kw-count').first().textContent()).toBe('1 Bild');
    expect(await rowNames()).toEqual(['Jubel', 'Maskottchen', 'Zweikampf', 'aussen', 'Fahne']);
    expect(await row('Zweikampf').getByRole('button', { name: 'Bilder vorschlagen' }).count()).toBe(1);
  });

  it.each([
    [
      'only the rejected call when every picture is rejected',
      [0, 1],
      '0 übernehmen',
      [{ image_ids: [6, 3], keyword_id: 5, state: 'rejected' }],
    ],
    ['only the confirmed call when none is rejected', [], '2 übernehmen', [{ image_ids: [6, 3], keyword_id: 5, state: 'confirmed' }]],
  ])('makes %s', async (_, rejectAt, label, sent) => {
    await openReview();
    for (const i of rejectAt) await page.locator('.kw-sug').nth(i).click();
    expect(await send().textContent()).toBe(label);
    await clearRequests();
    await send().click();
    await toast(`„Zweikampf“: ${2 - rejectAt.length} Bilder übernommen`).waitFor();
    expect(await bodies('POST', '/api/images/keywords')).toEqual(sent);
    await page.locator('.kw-list').waitFor();
  });

  it('stays open after a failed send, and sending again repeats both calls', async () => {
    await openReview();
    await page.locator('.kw-sug').nth(1).click();
    await h.backend.fail({ method: 'POST', path: '/api/images/keywords', status: 500, detail: 'Datenbank gesperrt', times: 1 });
    await clearRequests();
    await send().click();
    await page.locator('.toast.error', { hasText: 'Datenbank gesperrt' }).waitFor();
    await expect.poll(() => send().isEnabled()).toBe(true);
    expect(await page.locator('.kw-sug').count()).toBe(2);
    await send().click();
    await toast('„Zweikampf“: 1 Bilder übernommen').waitFor();
    const states = (await bodies('POST', '/api/images/keywords')).map((b) => (b as { state: string }).state);
    expect(states).toEqual(['confirmed', 'confirmed', 'rejected']);
  });

  it('"Später" sends nothing; a review whose suggestions did not load cannot be sent', async () => {
    await openReview();
    await clearRequests();
    await page.getByRole('button', { name: 'Später' }).click();
    await page.locator('.kw-list').waitFor();
    expect(await requests(h, 'POST', '/api/')).toEqual([]);

    await h.backend.fail({ method: 'GET', path: '/api/shoots/1/keywords/5/suggestions', status: 500 });
    await row('Zweikampf').getByRole('button', { name: '2 Vorschläge prüfen' }).click();
    await page.locator('.kw-panel h2', { hasText: '„Zweikampf“ – 0 Vorschläge' }).waitFor();
    await expect.poll(async () => (await requests(h, 'GET', '/api/shoots/1/keywords/5/suggestions')).length).toBe(1);
    expect(await send().textContent()).toBe('0 übernehmen');
    expect(await send().isDisabled()).toBe(true);
    await h.backend.clearFailures();
  });
});

describe('the selection bar', () => {
  it('offers the keywords every pick shares, hidden picks included, and changes them for all picks', async () => {
    await h.control('POST', '/reset', { empty: true });
    await h.control(
      'PUT',
      '/data',
      buildState([
        { name: 'Match', pictures: [{ keywords: ['Jubel', 'Fans'] }, { keywords: ['Jubel'] }, { keywords: ['Jubel', 'Fans'] }] },
      ]),
    );
    page = await openShoot(h, 'Match');
    const cells = page.locator('.cellx');
    const chips = () => page.locator('.kw-bar .kw-chip').allTextContents();
    const bar = page.locator('.kw-bar');
    await cells.nth(2).waitFor();

    await cells.nth(0).click();
    await cells.nth(2).click({ modifiers: ['Control'] });
    expect(await bar.locator('b').textContent()).toBe('2 Bilder ausgewählt');
    expect(await chips()).toEqual(['Fans✕', 'Jubel✕']);
    await cells.nth(1).click({ modifiers: ['Control'] });
    expect(await chips()).toEqual(['Jubel✕']);
    await page.locator('.lib-filter select', { has: page.locator('option', { hasText: 'Alle Stichwörter' }) }).selectOption('Fans');
    await expect.poll(() => cells.count()).toBe(2);
    expect(await bar.locator('b').textContent()).toBe('3 Bilder ausgewählt');
    expect(await chips()).toEqual(['Jubel✕']);

    await clearRequests();
    const field = bar.locator('.kw-input');
    await field.fill('   ');
    await field.press('Enter');
    expect(await field.inputValue()).toBe('   ');
    await bar.getByRole('button', { name: 'Jubel entfernen' }).click();
    await expect.poll(chips).toEqual([]);
    expect(await bodies('POST', '/api/images/keywords')).toEqual([{ name: 'Jubel', image_ids: [1, 3, 2], state: 'remove' }]);
    expect(await page.locator('.toast').count()).toBe(0);

    await bar.getByRole('button', { name: 'Auswahl aufheben' }).click();
    expect(await bar.count()).toBe(0);
    await cells.nth(0).click();
    await cells.nth(1).click({ modifiers: ['Control'] });
    await cells.nth(0).click({ modifiers: ['Control'] });
    expect(await bar.locator('b').textContent()).toBe('1 Bild ausgewählt');
    await bar.locator('.kw-input').fill('Tor');
    await bar.locator('.kw-input').press('Enter');
    await toast('„Tor“ für 1 Bild').waitFor();
    expect((await bodies('POST', '/api/images/keywords')).at(-1)).toEqual({ name: 'Tor', image_ids: [3], state: 'manual' });
  });
});

describe('the look', () => {
  const style = (selector: string, property: string) =>
    page
      .locator(selector)
      .first()
      .evaluate((el, prop) => getComputedStyle(el).getPropertyValue(prop), property);

  it('draws the panel and the review in the theme, written to build/screenshots', async () => {
    mkdirSync(screenshotDir, { recursive: true });
    await openPanel();
    await row('Fahne').locator('.kw-prompt').click();
    expect(await style('.kw-row', 'background-color')).toBe('rgb(28, 30, 34)');
    expect(await style('.kw-add', 'grid-template-columns')).toMatch(/^\d+(\.\d+)?px \d+(\.\d+)?px \d+(\.\d+)?px$/);
    await page.screenshot({ path: path.join(screenshotDir, 'keywords-panel.png') });

    await row('Zweikampf').getByRole('button', { name: '2 Vorschläge prüfen' }).click();
    await page.locator('.kw-sug').nth(1).click();
    expect(await style('.kw-sug.off img', 'opacity')).toBe('0.3');
    expect(await style('.kw-sug:not(.off)', 'border-top-color')).toBe('rgb(240, 180, 60)');
    expect(await style('.kw-sug.off .kw-mark', 'background-color')).toBe('rgb(37, 39, 45)');
    await page.screenshot({ path: path.join(screenshotDir, 'keywords-review.png') });
  });
});
