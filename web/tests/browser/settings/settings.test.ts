// The settings page in headless Chromium against the demo backend.
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium, screenshotDir, startBackend, type Backend } from '../harness';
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

const requests = () => sp.requests();
const settingsPuts = () => sp.bodiesOf('PUT', '/api/settings');
const seededSettings = async () => ((await sp.control('GET', '/state')) as { settings: Record<string, unknown> }).settings;

async function openSettings(data: Record<string, unknown> = {}, options: Parameters<typeof sp.open>[1] = {}) {
  page = await sp.open(data, options);
}

const row = (label: string) => sp.row(label);
const segment = (label: string, option: string) => row(label).locator('.segmented button', { hasText: option });
const currentSegments = async (label: string) => row(label).locator('.segmented button.on').allTextContents();
const toast = (text: string, kind = 'ok') => sp.toast(text, kind);
const openAdvanced = () => page.locator('.more > button.link', { hasText: 'Erweitert' }).click();

describe('loading', () => {
  it('shows nothing until the settings arrive, asks for the licences at once and the diagnostics only after', async () => {
    await openSettings({}, { waitForPage: false, before: () => sp.control('POST', '/hold', { method: 'GET', path: '/api/settings' }) });
    await expect.poll(async () => (await requests()).map((r) => r.path)).toEqual(['/api/settings', '/api/licenses']);
    expect(await page.locator('main').innerText()).toBe('');
    await sp.control('POST', '/release', { path: '/api/settings' });
    await page.locator('h1', { hasText: 'Einstellungen' }).waitFor();
    await page.locator('.logpanel').waitFor();
    expect((await requests()).map((r) => r.path)).toEqual(['/api/settings', '/api/licenses', '/api/logs']);
    expect(await page.locator('.more-body').count()).toBe(0);
  });

  it('stays empty when the settings cannot be loaded and tries again on the next visit', async () => {
    const fail = () => sp.control('POST', '/fail', { method: 'GET', path: '/api/settings', status: 500, times: 1 });
    await openSettings({}, { waitForPage: false, before: fail });
    await expect.poll(async () => (await requests()).map((r) => r.path)).toContain('/api/licenses');
    expect(await page.locator('main').innerText()).toBe('');
    expect(await page.locator('.toast').count()).toBe(0);
    await page.locator('nav button', { hasText: 'Start' }).click();
    await page.locator('nav button', { hasText: 'Einstellungen' }).click();
    await page.locator('.logpanel').waitFor();
  });
});

describe('saving', () => {
  it('sends the whole object with only the changed field, fields the page does not edit included', async () => {
    await openSettings();
    const seeded = await seededSettings();
    await segment('Kontrast (Weiss/Schwarz)', 'knackig').click();
    await toast('Gespeichert').waitFor();
    const develop = seeded.develop as Record<string, unknown>;
    expect(await settingsPuts()).toEqual([{ ...seeded, develop: { ...develop, punch: 1 } }]);
    expect(await currentSegments('Kontrast (Weiss/Schwarz)')).toEqual(['knackig']);

    await segment('Entrauschen', 'Nur markieren').click();
    await expect.poll(async () => (await settingsPuts()).length).toBe(2);
    const second = (await settingsPuts())[1];
    expect(second.denoise).toEqual({ ...(seeded.denoise as object), mode: 'mark' });
    expect(second.develop.punch).toBe(1);
  });

  it('a contrast value none of the options has shows no option; choosing one replaces it', async () => {
    const settings = await seededSettings();
    await openSettings({ settings: { ...settings, develop: { ...(settings.develop as object), punch: 0.8 } } });
    expect(await currentSegments('Kontrast (Weiss/Schwarz)')).toEqual([]);
    await segment('Kontrast (Weiss/Schwarz)', 'etwas').click();
    await expect.poll(async () => (await settingsPuts()).map((s) => s.develop.punch)).toEqual([0.6]);
    expect(await currentSegments('Kontrast (Weiss/Schwarz)')).toEqual(['etwas']);
  });

  it('the gradient: "aus" sends false with strength 1, "stark" sends true with 1.4', async () => {
    await openSettings();
    const fade = 'Dunkler Verlauf von unten';
    expect(await currentSegments(fade)).toEqual(['normal']);
    await segment(fade, 'aus').click();
    await segment(fade, 'stark').click();
    await expect.poll(async () => (await settingsPuts()).length).toBe(2);
    const sent = (await settingsPuts()).map((s) => [s.develop.bottom_fade, s.develop.bottom_fade_strength]);
    expect(sent).toEqual([
      [false, 1],
      [true, 1.4],
    ]);
    expect(await currentSegments(fade)).toEqual(['stark']);
  });

  it('number switches: light matching 0.3 shows on, off sends 0, on sends 0.6; a reject rating of 2 shows off', async () => {
    const settings = await seededSettings();
    await openSettings({
      settings: {
        ...settings,
        develop: { ...(settings.develop as object), shoot_consistency: 0.3 },
        culling: { ...(settings.culling as object), reject_rating: 2 },
      },
    });
    const matching = row('Bilder einer Lichtsituation angleichen').locator('input.switch');
    expect(await matching.isChecked()).toBe(true);
    await matching.click();
    await matching.click();
    await expect.poll(async () => (await settingsPuts()).map((s) => s.develop.shoot_consistency)).toEqual([0, 0.6]);

    await openAdvanced();
    const reject = row('Aussortierte bekommen 1 Stern').locator('input.switch');
    expect(await reject.isChecked()).toBe(false);
    await reject.click();
    await expect.poll(async () => (await settingsPuts()).at(-1)?.culling.reject_rating).toBe(1);
  });

  it('a failed save shows nothing, keeps the new value, and the next change sends it again', async () => {
    await openSettings();
    await sp.control('POST', '/fail', { method: 'PUT', path: '/api/settings', status: 500, times: 1 });
    const crop = row('Zuschneiden wie ich').locator('input.switch');
    await crop.click();
    await expect.poll(async () => (await settingsPuts()).length).toBe(1);
    expect(await crop.isChecked()).toBe(true);
    await segment('Kontrast (Weiss/Schwarz)', 'kräftig').click();
    await toast('Gespeichert').waitFor();
    expect(await toast('Gespeichert').count()).toBe(1);
    const last = (await settingsPuts())[1];
    expect([last.develop.auto_crop, last.develop.punch]).toEqual([true, 1.5]);
  });
});

describe('saving one at a time', () => {
  const held = async () => ((await sp.control('GET', '/held')) as { waiting: number }).waiting;

  it.each([
    ['succeeds', false],
    ['fails', true],
  ])('changes made while a save is on its way go afterwards as one object when that save %s', async (_, fails) => {
    await openSettings();
    const seeded = await seededSettings();
    await sp.control('POST', '/hold', { method: 'PUT', path: '/api/settings' });
    if (fails) await sp.control('POST', '/fail', { method: 'PUT', path: '/api/settings', status: 500, times: 1 });
    await segment('Kontrast (Weiss/Schwarz)', 'knackig').click();
    await expect.poll(held).toBe(1);
    await segment('Entrauschen', 'Nur markieren').click();
    const crop = row('Zuschneiden wie ich').locator('input.switch');
    await crop.click();
    expect(await crop.isChecked()).toBe(true);
    // A call the page makes after the changes: a PUT sent with them would be logged by now.
    await page.evaluate(() => fetch('/api/health').then((r) => r.text()));
    expect(await held()).toBe(1);

    await sp.control('POST', '/release', { path: '/api/settings' });
    await expect.poll(async () => toast('Gespeichert').count()).toBe(fails ? 1 : 2);
    const puts = await settingsPuts();
    expect(puts).toHaveLength(2);
    const develop = seeded.develop as Record<string, unknown>;
    const shown = {
      ...seeded,
      denoise: { ...(seeded.denoise as object), mode: 'mark' },
      develop: { ...develop, punch: 1, auto_crop: true },
    };
    expect(puts[1]).toEqual(shown);
    expect(await seededSettings()).toEqual(shown);
  });
});

describe('text fields', () => {
  it('sponsor words keep the comma and blank while typing and save the trimmed list on leaving', async () => {
    await openSettings();
    await openAdvanced();
    const field = page.getByLabel('Sponsoren auf Trikots ignorieren');
    expect(await field.inputValue()).toBe('Raiffeisen, Migros');
    expect(await field.getAttribute('placeholder')).toMatch(/^z\. B\. [A-ZÄÖÜ]+, [A-ZÄÖÜ]+$/);
    await field.fill('');
    await field.pressSequentially('RAIFFEISEN, ');
    expect(await field.inputValue()).toBe('RAIFFEISEN, ');
    await field.pressSequentially('MIGROS');
    expect(await settingsPuts()).toEqual([]);
    await page.locator('h1').click();
    await toast('Gespeichert').waitFor();
    expect((await settingsPuts()).map((s) => s.ignored_shirt_words)).toEqual([['RAIFFEISEN', 'MIGROS']]);
    expect(await field.inputValue()).toBe('RAIFFEISEN, MIGROS');

    await field.fill(' , EMIL FREY ,, HELVETIA , ');
    await page.locator('h1').click();
    await expect.poll(async () => (await settingsPuts()).map((s) => s.ignored_shirt_words)).toHaveLength(2);
    expect((await settingsPuts())[1].ignored_shirt_words).toEqual(['EMIL FREY', 'HELVETIA']);
    expect(await field.inputValue()).toBe('EMIL FREY, HELVETIA');

    await field.fill('');
    await page.locator('h1').click();
    await expect.poll(async () => (await settingsPuts()).at(-1)?.ignored_shirt_words).toEqual([]);
  });

  it('focusing and leaving the keyword field without typing saves and says so', async () => {
    await openSettings();
    const seeded = await seededSettings();
    await openAdvanced();
    await page.getByLabel('Stichwort für Personen').focus();
    await page.locator('h1').click();
    await toast('Gespeichert').waitFor();
    expect(await settingsPuts()).toEqual([seeded]);
  });

  it('the face detector is saved at once', async () => {
    await openSettings();
    await openAdvanced();
    await page.getByLabel('Gesichtserkennung').selectOption('yunet');
    await expect.poll(async () => (await settingsPuts()).map((s) => s.face_backend)).toEqual(['yunet']);
  });
});

describe('licences', () => {
  it('lists the models in the order received with their marks', async () => {
    await openSettings();
    await openAdvanced();
    const rows = await page
      .locator('table.list tr')
      .evaluateAll((trs) => trs.map((tr) => Array.from(tr.querySelectorAll('td'), (td) => td.textContent)));
    expect(rows).toEqual([
      ['⚠\uFE0E', 'Gesichtserkennung (buffalo_l)', 'Nur nichtkommerzielle Forschung'],
      ['✓', 'YuNet Gesichtsdetektor', 'MIT'],
      ['✓', 'Stichwortsuche (CLIP ViT-B/32)', 'MIT'],
    ]);
  });

  it('a failed licence load leaves the table empty and says nothing', async () => {
    await openSettings({}, { before: () => sp.control('POST', '/fail', { method: 'GET', path: '/api/licenses', status: 500 }) });
    await openAdvanced();
    await page.locator('.more-body h3', { hasText: 'Lizenzen der KI-Modelle' }).waitFor();
    expect(await page.locator('table.list tr').count()).toBe(0);
    expect(await page.locator('.toast').count()).toBe(0);
  });
});

describe('looks', () => {
  it('in the narrowest window every control keeps its labels on one line', async () => {
    await openSettings({}, { viewport: { width: 1100, height: 700 } });
    await openAdvanced();
    const heights = await page
      .locator('.setting button, .setting .segmented')
      .evaluateAll((els) => els.map((el) => [el.textContent, Math.round(el.getBoundingClientRect().height)] as const));
    expect(heights.filter(([, height]) => height > 40)).toEqual([]);
    await page.screenshot({ path: `${screenshotDir}/settings-1100.png`, fullPage: true });
  });
});
