// Screenshots of the home page, the shoot grid, its filter bar and the loupe, written to
// build/screenshots for a look by eye; each also checks a few of the looks that matter.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { screenshotDir } from './harness';
import { openHome, openShoot, startHarness, type Harness } from './shoot-fixture';

let h: Harness;

beforeAll(async () => {
  mkdirSync(screenshotDir, { recursive: true });
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

const shot = (target: Page | Locator, name: string) => target.screenshot({ path: path.join(screenshotDir, `${name}.png`) });
const css = (locator: Locator, property: string) => locator.first().evaluate((el, p) => getComputedStyle(el).getPropertyValue(p), property);

describe('screenshots of the pages', () => {
  it('home page with a chosen folder, a chosen team and the shoot cards', async () => {
    await h.backend.reset();
    const page = await openHome(h);
    await page.locator('.shoot-card img').first().waitFor();
    await shot(page, 'home-empty');
    page.once('dialog', (d) => void d.accept('/home/demo/Bilder/2026-12-12 Derby'));
    await page.locator('.dropzone').click();
    await page.locator('.dz-small', { hasText: 'Bilder' }).waitFor();
    await page.locator('.chip').first().click();
    expect(await css(page.locator('.dropzone'), 'border-top-style')).toBe('solid');
    expect(await css(page.locator('.chip.on'), 'color')).toBe('rgb(240, 180, 60)');
    expect(await css(page.locator('.shoot-cards'), 'grid-template-columns')).toMatch(/^(\d+(\.\d+)?px ?){3,}$/);
    await page.locator('.shoot-card').first().hover();
    expect(await css(page.locator('.shoot-card').first().locator('.sc-del'), 'opacity')).toBe('1');
    await shot(page, 'home');
    await page.locator('.shoot-card').first().locator('.sc-del').click();
    await page.locator('.modal').waitFor();
    await shot(page, 'home-remove');
  });

  it('grid with picks and the filter bar, then the loupe', async () => {
    await h.backend.reset();
    const page = await openShoot(h, 'FC Wettingen U17 – Heimspiel');
    await page.locator('.cellx img').first().waitFor();
    const filter = page.locator('.lib-filter');
    expect(await filter.locator('.segmented button').allTextContents()).toContain('Prüfen 1');
    await shot(filter, 'shoot-filter-bar');
    await page.locator('.cellx').nth(2).click();
    await page
      .locator('.cellx')
      .nth(4)
      .click({ modifiers: ['Control'] });
    expect(await css(page.locator('.cellx.picked'), 'border-top-color')).toBe('rgb(240, 180, 60)');
    expect(await css(page.locator('.cellx').nth(0), 'aspect-ratio')).toBe('1 / 1.08');
    await page.locator('.keyhint').click();
    await shot(page, 'shoot-grid');

    await page.locator('.cellx').nth(3).dblclick();
    await page.locator('.stage img').evaluate((img) => (img as HTMLImageElement).decode());
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.stage img')!).opacity === '1');
    expect(await css(page.locator('.stage'), 'background-color')).toBe('rgb(10, 10, 12)');
    await shot(page, 'shoot-loupe');
  });

  it('failure line and job strip', async () => {
    await h.backend.reset();
    await h.backend.outcomes([{ kind: 'pipeline', hold: true, stepMs: 40 }]);
    const page = await openShoot(h, 'Hallenturnier Baden');
    const line = page.locator('.lib-progress');
    await line.getByRole('button', { name: 'Nochmals' }).waitFor();
    expect(await line.textContent()).toBe(
      'Erkennung fehlgeschlagen: Gesichtserkennung abgebrochen: Modell konnte nicht geladen werdenNochmals',
    );
    expect(await css(line, 'background-color')).toBe('rgb(34, 34, 38)');
    await shot(page.locator('.lib-top, .lib-progress, .lib-filter').first().locator('..'), 'shoot-failure-line');
    await line.getByRole('button', { name: 'Nochmals' }).click();
    await page.locator('.lib-progress .bar').waitFor();
    expect(await css(page.locator('.lib-progress .bar'), 'width')).toBe('220px');
    await page.locator('.lib-progress .lib-msg', { hasText: 'Verarbeite Bild' }).waitFor();
    await shot(page, 'shoot-job-strip');
  });
});
