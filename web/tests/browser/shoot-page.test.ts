import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { until } from './harness';
import {
  cellIds,
  openShoot,
  pickedIds,
  requests,
  setShoots,
  signalChange,
  startHarness,
  type Harness,
  type PictureSeed,
  type ShootSeed,
} from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

// Ids 1 to 5: named twice, unnamed with faces, no face at all, a conflict.
const main: PictureSeed[] = [
  { people: ['Mia', 'Lea'], keywords: ['Jubel'] },
  { people: ['Lea'], keywords: ['Block', 'Jubel'] },
  { faces: 2 },
  { faces: 0 },
  { faces: 1, check: true },
];
const shoot = (name: string, pictures: PictureSeed[], extra: Partial<ShootSeed> = {}): ShootSeed => ({ name, pictures, ...extra });

const segments = () => page.locator('.lib-filter .segmented button').allTextContents();
const selectedSegment = () => page.locator('.lib-filter .segmented button.on').allTextContents();
const selectOptions = (index: number) => page.locator('.lib-filter select').nth(index).locator('option').allTextContents();

describe('a shoot without pictures', () => {
  it('disables saving, shows no failure line after a failed job and the empty grid text', async () => {
    await setShoots(h, [shoot('Leer', [], { job: { status: 'failed', error: 'kaputt' } })]);
    page = await openShoot(h, 'Leer');
    await page.locator('.empty', { hasText: 'Keine Bilder in dieser Ansicht.' }).waitFor();
    expect(await page.getByRole('button', { name: 'Namen speichern …' }).isDisabled()).toBe(true);
    expect(await page.locator('.lib-progress').count()).toBe(0);
    expect(await page.locator('.lib-title').textContent()).toBe('Leer0 Bilder · 0 mit Namen');
  });
});

describe('counts and filters', () => {
  it('counts over all pictures, whatever the person and keyword filters', async () => {
    await setShoots(h, [shoot('Haupt', main)]);
    page = await openShoot(h, 'Haupt');
    await page.locator('.cellx').nth(4).waitFor();
    const all = ['Alle 5', 'Mit Namen 2', 'Ohne Namen 2', 'Prüfen 1'];
    expect(await segments()).toEqual(all);
    expect(await selectOptions(0)).toEqual(['Alle Personen (2)', 'Lea (2)', 'Mia (1)']);
    expect(await selectOptions(1)).toEqual(['Alle Stichwörter (2)', 'Block (1)', 'Jubel (2)']);

    await page.locator('.lib-filter select').nth(0).selectOption('Mia');
    await page.locator('.lib-filter select').nth(1).selectOption('Jubel');
    expect(await cellIds(page)).toEqual([1]);
    expect(await segments()).toEqual(all);
    await page.locator('.lib-filter .segmented button', { hasText: 'Ohne Namen' }).click();
    expect(await cellIds(page)).toEqual([]);
    expect(await segments()).toEqual(all);
    expect(await page.locator('.lib-title .muted').textContent()).toBe('5 Bilder · 2 mit Namen');
  });

  it('keeps "Prüfen" selected after its button went away, with an empty grid', async () => {
    await setShoots(h, [shoot('Haupt', main)]);
    page = await openShoot(h, 'Haupt');
    await page.locator('.lib-filter .segmented button', { hasText: 'Prüfen' }).click();
    expect(await cellIds(page)).toEqual([5]);

    await setShoots(h, [
      shoot(
        'Haupt',
        main.map((p) => ({ ...p, check: false })),
      ),
    ]);
    await signalChange(h);
    await expect.poll(segments).toEqual(['Alle 5', 'Mit Namen 2', 'Ohne Namen 2']);
    expect(await selectedSegment()).toEqual([]);
    await page.locator('.empty', { hasText: 'Keine Bilder in dieser Ansicht.' }).waitFor();
    await page.locator('.lib-filter .segmented button', { hasText: 'Alle' }).click();
    expect(await cellIds(page)).toEqual([1, 2, 3, 4, 5]);
  });

  it('keeps a keyword filter whose keyword no longer occurs, hiding every picture', async () => {
    await setShoots(h, [shoot('Haupt', main)]);
    page = await openShoot(h, 'Haupt');
    await page.locator('.lib-filter select').nth(1).selectOption('Block');
    expect(await cellIds(page)).toEqual([2]);

    await setShoots(h, [
      shoot(
        'Haupt',
        main.map((p) => ({ ...p, keywords: p.keywords?.filter((k) => k !== 'Block') })),
      ),
    ]);
    await signalChange(h);
    await expect.poll(() => selectOptions(1)).toEqual(['Alle Stichwörter (1)', 'Jubel (2)']);
    expect(await cellIds(page)).toEqual([]);
    await page.locator('.lib-filter select').nth(1).selectOption('');
    expect(await cellIds(page)).toEqual([1, 2, 3, 4, 5]);
  });
});

describe('the followed job', () => {
  it('shows a 3 % bar and "Starte …" for a job without total, disables the actions and polls', async () => {
    await setShoots(h, [
      shoot('Läuft', [], { job: { status: 'running', total: 0, progress: 0, message: null } }),
      shoot('Andere', [{ people: ['Mia'] }]),
    ]);
    await h.control('DELETE', '/requests');
    page = await openShoot(h, 'Läuft');
    await page.locator('.lib-progress .bar > div').waitFor();
    expect(await page.locator('.lib-progress .bar > div').getAttribute('style')).toBe('width: 3%;');
    expect(await page.locator('.lib-progress .lib-msg').textContent()).toBe('Starte …');
    expect(await page.locator('.empty').textContent()).toBe('Bilder werden eingelesen …');
    for (const name of ['Wer ist das?', 'Stichwörter', 'Mit Lightroom abgleichen …', 'Namen speichern …']) {
      expect(await page.getByRole('button', { name, exact: true }).isDisabled()).toBe(true);
    }
    expect(await page.locator('.lib-filter select').last().isDisabled()).toBe(true);
    // the reload, then one poll every 2500 ms, each followed by the keyword names once its pictures
    // have arrived
    await until(
      async () => (await requests(h, 'GET', '/api/shoots/1/images')).length,
      (n) => n >= 3,
    );
    await until(
      async () => (await requests(h, 'GET', '/api/keywords')).length,
      (n) => n >= 3,
    );
  });

  it('limits the recognition to a team and shows the toast after the job ended, also when it failed', async () => {
    await setShoots(h, [
      shoot('Team', [{ people: ['Mia'] }, { people: ['Lea'] }], { teams: ['Team A', 'Team B'], job: { status: 'done' } }),
    ]);
    await h.control('POST', '/outcomes', { kind: 'people', status: 'failed', error: 'Modell fehlt\nTraceback', stepMs: 40 });
    page = await openShoot(h, 'Team');
    const select = page.locator('.lib-filter select').last();
    await expect.poll(() => select.inputValue()).toBe('Team A');
    expect(await select.locator('option').allTextContents()).toEqual(['Team: alle', 'Team: Team A', 'Team: Team B']);
    await h.control('DELETE', '/requests');
    await select.selectOption('Team B');
    await page.locator('.toast', { hasText: 'Personen neu erkannt (nur Team Team B)' }).waitFor();
    await page.locator('.lib-progress', { hasText: 'Erkennung fehlgeschlagen: Modell fehlt' }).waitFor();
    await expect.poll(() => select.inputValue()).toBe('Team B');
    const [patch] = await requests(h, 'PATCH', '/api/shoots/1');
    expect(JSON.parse(patch!.body!)).toEqual({ teams: ['Team B'] });

    await h.control('DELETE', '/requests');
    await page.getByRole('button', { name: 'Nochmals' }).click();
    await expect
      .poll(async () => (await requests(h, 'POST', '/api/shoots/1/run/pipeline')).map((r) => r.body))
      .toEqual(['{"mode":"people"}']);
  });
});

describe('a team change whose start names no job', () => {
  it('waits for nothing and shows nothing', async () => {
    await setShoots(h, [shoot('Team', [{ people: ['Mia'] }], { teams: ['Team A'], job: { status: 'done' } })]);
    await h.control('POST', '/fail', { method: 'POST', path: '/api/shoots/1/run/people', status: 200, body: '{}' });
    page = await openShoot(h, 'Team');
    const select = page.locator('.lib-filter select').last();
    await expect.poll(() => select.inputValue()).toBe('Team A');
    await h.control('DELETE', '/requests');
    await select.selectOption('');
    await expect.poll(async () => (await requests(h, 'POST', '/api/shoots/1/run/people')).length).toBe(1);
    // An absence: a wait would poll the job list every 800 ms. Within three such periods the list
    // is loaded at most once, for the change signal of the team limit.
    await page.waitForTimeout(3 * 800);
    expect((await requests(h, 'GET', '/api/jobs')).length).toBeLessThanOrEqual(1);
    expect(await page.locator('.toast').count()).toBe(0);
    await h.control('DELETE', '/fail');
  });
});

describe('another shoot', () => {
  it('starts with all pictures, no filters, no panel and no picks', async () => {
    await setShoots(h, [shoot('Erster', main), shoot('Zweiter', main)]);
    page = await openShoot(h, 'Erster');
    await page.locator('.lib-filter .segmented button', { hasText: 'Mit Namen' }).click();
    await page.locator('.lib-filter select').nth(0).selectOption('Lea');
    await page
      .locator('.cellx')
      .nth(1)
      .click({ modifiers: ['Control'] });
    expect((await pickedIds(page)).length).toBe(2);

    await page.locator('.recent button', { hasText: 'Zweiter' }).click();
    await page.locator('.lib-title h1', { hasText: 'Zweiter' }).waitFor();
    await page.locator('.cellx').nth(4).waitFor();
    expect(await selectedSegment()).toEqual(['Alle 5']);
    expect(await page.locator('.lib-filter select').nth(0).inputValue()).toBe('');
    expect(await pickedIds(page)).toEqual([]);
    expect(await page.locator('.kw-bar').count()).toBe(0);

    await page.getByRole('button', { name: 'Wer ist das?' }).click();
    await page.locator('.lib-who .who-panel').waitFor();
    expect(await page.locator('.lib-filter').count()).toBe(0);
    await page.locator('.recent button', { hasText: 'Erster' }).click();
    await page.locator('.lib-title h1', { hasText: 'Erster' }).waitFor();
    await page.locator('.lib-filter').waitFor();
    expect(await page.locator('.lib-who').count()).toBe(0);
    expect(await cellIds(page)).toEqual([1, 2, 3, 4, 5]);
  });
});
