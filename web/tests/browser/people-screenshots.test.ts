// Screenshots of the people page and the person dialog, written to build/screenshots for a
// look by eye; each also checks the layout rules that the eye would judge.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { screenshotDir } from './harness';
import { startPeopleFixture, type PeopleFixture } from './people-fixture';

let fx: PeopleFixture;

beforeAll(async () => {
  mkdirSync(screenshotDir, { recursive: true });
  fx = await startPeopleFixture(60_000);
});
afterAll(async () => {
  await fx?.close();
});
beforeEach(async () => {
  await fx.control('POST', '/reset');
});

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(screenshotDir, `${name}.png`) });
const style = (page: Page, selector: string, property: string) =>
  page
    .locator(selector)
    .first()
    .evaluate((el, prop) => getComputedStyle(el).getPropertyValue(prop), property);
const columns = async (page: Page, selector: string) => (await style(page, selector, 'grid-template-columns')).split(' ').length;

describe('people screenshots', () => {
  it('page: three action cards side by side, one column at the narrowest window', async () => {
    let page = await fx.open();
    await page.locator('.person-card').nth(9).waitFor();
    await page.locator('.who-card').first().waitFor();
    expect(await columns(page, '.action-cards')).toBe(3);
    expect(await style(page, '.action-card.main', 'border-top-color')).toBe('rgba(240, 180, 60, 0.4)');
    await shot(page, 'people-page');

    await page.locator('.singles img').first().click();
    await page.locator('.single-name input').fill('Lu');
    await page.locator('.person-card').nth(2).hover();
    expect(await style(page, '.person-card:hover > button.ghost', 'visibility')).toBe('visible');
    expect(await style(page, '.person-card:not(:hover) > button.ghost', 'visibility')).toBe('hidden');
    await page.locator('.page').evaluate((el) => el.scrollTo(0, el.scrollHeight));
    await shot(page, 'people-page-bottom');

    page = await fx.open({ width: 1100 });
    await page.locator('.person-card').first().waitFor();
    expect(await columns(page, '.action-cards')).toBe(1);
    await shot(page, 'people-page-narrow');
  });

  it('dialog and big view', async () => {
    const page = await fx.open();
    await page.locator('.person-card', { hasText: 'Luca Meier' }).click();
    await page.locator('.pd-thumb').nth(6).waitFor();
    expect(await style(page, '.avatar.big', 'width')).toBe('96px');
    expect(await style(page, '.pd-fields .row .narrow', 'width')).toBe('72px');
    const box = (await page.locator('.person-detail').boundingBox())!;
    expect(box.width).toBe(1100);
    await page.locator('.pd-thumb').first().hover();
    expect(await style(page, '.pd-thumb:hover .pd-del', 'opacity')).toBe('1');
    expect(await style(page, '.pd-thumb:not(:hover) .pd-del', 'opacity')).toBe('0');
    await shot(page, 'person-dialog');

    await page.locator('.pd-thumb').first().click();
    await page.locator('.pd-big .pd-box').waitFor();
    expect(await style(page, '.pd-big', 'background-color')).toBe('rgba(0, 0, 0, 0.88)');
    expect(await style(page, '.pd-big', 'z-index')).toBe('50');
    expect(await style(page, '.pd-box', 'border-top-color')).toBe('rgb(240, 180, 60)');
    await shot(page, 'person-big-view');
  });
});
