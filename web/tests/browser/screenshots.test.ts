// Screenshots of the start screen, the frame and the shared controls, written to
// build/screenshots for a look by eye; each also checks the theme's key colours.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { closeOpenPages, launchChromium, openPage, screenshotDir, startBackend, until, type Backend } from './harness';

let browser: Browser;
let backend: Backend;

beforeAll(async () => {
  mkdirSync(screenshotDir, { recursive: true });
  browser = await launchChromium();
  backend = await startBackend(60_000);
});
afterAll(async () => {
  await browser?.close();
  await backend?.close();
});
beforeEach(() => backend.reset());
afterEach(closeOpenPages);

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(screenshotDir, `${name}.png`) });
const colour = (page: Page, selector: string, property: string) =>
  page
    .locator(selector)
    .first()
    .evaluate((el, prop) => getComputedStyle(el).getPropertyValue(prop), property);

describe('screenshots', () => {
  it('start screen: waiting, setup and failure', async () => {
    await backend.fail({ path: '/api/health', status: 503 });
    const { page, standIn } = await openPage(browser, backend, { desktop: { appData: 'C:\\Users\\anna\\AppData\\Roaming' } });
    await page.getByText('Wird gestartet …').waitFor();
    expect(await colour(page, '.splash', 'background-color')).toBe('rgb(18, 19, 22)');
    await shot(page, 'start-waiting');
    await until(standIn.listening, (e) => e.includes('setup'));
    await standIn.emit('setup', {
      stage: 'KI-Pakete (4/9)',
      message: 'Installiere torch>=2.3 … Lade herunter: 812 MB von 2,1 GB',
      progress: 0.52,
      done: false,
      error: false,
    });
    await page.getByText('Einmalige Einrichtung').waitFor();
    expect(await colour(page, '.bar.big > div', 'background-color')).toBe('rgb(240, 180, 60)');
    await shot(page, 'start-setup');
    await standIn.emit('setup', {
      stage: 'Fehler',
      message: 'Grundpakete installieren fehlgeschlagen (Exit-Code 2)',
      progress: 0.2,
      done: true,
      error: true,
    });
    await page.getByText('Einrichtung fehlgeschlagen').waitFor();
    expect(await colour(page, '.splash .error', 'color')).toBe('rgb(239, 95, 90)');
    await shot(page, 'start-failure');
  });

  it('frame: sidebar with shoots, active jobs, the failed box, a toast and the drop overlay', async () => {
    await backend.setData({
      jobs: [
        { id: 90, kind: 'people', status: 'running', progress: 7, total: 24, message: 'Gesichter erkennen: Bild 7 von 24', error: null },
        { id: 91, kind: 'train_profile', status: 'queued', progress: 0, total: 0, message: '', error: null },
      ],
    });
    const { page, standIn } = await openPage(browser, backend, { desktop: {} });
    await page.locator('.act').nth(1).waitFor();
    await until(
      () => page.locator('.recent button').count(),
      (n) => n === 3,
    );
    expect(await colour(page, '.sidebar', 'background-color')).toBe('rgb(23, 24, 28)');
    await shot(page, 'frame-jobs');
    await backend.setData({
      jobs: [{ id: 92, kind: 'people', status: 'failed', progress: 1, total: 8, message: '', error: 'Modell fehlt\nDetails' }],
    });
    await backend.push({ message: 'status' });
    await page.locator('.act.error').click();
    await page.locator('.toast.error').waitFor();
    await page.getByRole('heading', { name: 'Einstellungen' }).waitFor();
    await shot(page, 'frame-failed-toast');
    await until(standIn.listening, (e) => e.includes('fotivela://drag-enter'));
    await standIn.emit('fotivela://drag-enter', { paths: ['/home/anna/Spiel'], position: { x: 9, y: 9 } });
    await page.locator('.drop-overlay').waitFor();
    expect(await colour(page, '.drop-overlay', 'color')).toBe('rgb(240, 180, 60)');
    await shot(page, 'frame-drop-overlay');
  });

  it('shared controls', async () => {
    const { page } = await openPage(browser, backend, { probe: true });
    await page.evaluate(() => window.probe.renderGallery());
    await page.locator('.modal').waitFor();
    await page.locator('.more button').click({ force: true });
    expect(await colour(page, 'button.primary', 'background-color')).toBe('rgb(240, 180, 60)');
    expect(await colour(page, '.segmented button.on', 'background-color')).toBe('rgb(28, 30, 34)');
    expect(await colour(page, '.modal', 'background-color')).toBe('rgb(28, 30, 34)');
    await shot(page, 'controls');
  });
});
