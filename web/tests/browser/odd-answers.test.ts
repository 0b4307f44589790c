// Backend answers of the wrong shape in Chromium against the demo backend: fields of the wrong
// type read as missing instead of blanking the window, and hostile ids never send a request
// to another path.
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { closeOpenPages, launchChromium, openPage, requestsTo, startBackend, until, type Backend } from './harness';

let browser: Browser;
let backend: Backend;

beforeAll(async () => {
  browser = await launchChromium();
  backend = await startBackend();
});
afterAll(async () => {
  await browser?.close();
  await backend?.close();
});
beforeEach(() => backend.reset(true));
afterEach(closeOpenPages);

const odd = { an: 'object' };
const hostile = '../keywords?';

const job = (over: Record<string, unknown>) => ({
  id: 50,
  kind: 'people',
  status: 'running',
  progress: 1,
  total: 10,
  message: 'Bild 1 von 10',
  error: null,
  updated_at: 1_700_000_000,
  ...over,
});
const shoot = (over: Record<string, unknown>) => ({ id: 1, name: 'Cup', folder: '/fotos/cup', cover: null, job_id: null, ...over });
const picture = (id: number, over: Record<string, unknown> = {}) => ({ id, shoot_id: 1, filename: `IMG_${id}.JPG`, ...over });

async function open() {
  const opened = await openPage(browser, backend);
  await opened.page.locator('.sidebar').waitFor();
  return opened;
}

const texts = (page: Page, selector: string) => page.locator(selector).allTextContents();

describe('fields of the wrong type', () => {
  it('an object as the live message leaves the job strip and the sidebar standing', async () => {
    await backend.setData({
      shoots: [shoot({ job_id: 50 })],
      images: [picture(101)],
      jobs: [job({ id: 50 }), job({ id: 51, kind: 'export', message: 'Export' })],
    });
    const { page, errors, close } = await open();
    await page.locator('.recent button', { hasText: 'Cup' }).click();
    await page.locator('.lib-progress .lib-msg', { hasText: 'Bild 1 von 10' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);

    // One batch: the second job's text shows that it was applied.
    await backend.push({ job_id: 50, progress: 5, total: 10, message: odd }, { job_id: 51, progress: 1, total: 2, message: 'Marke' });
    await page.locator('.act-msg', { hasText: 'Marke' }).waitFor();
    expect(await page.locator('.lib-progress .bar > div').evaluate((el) => (el as HTMLElement).style.width)).toBe('50%');
    expect(await texts(page, '.lib-progress .lib-msg')).toEqual(['Bild 1 von 10']);
    expect(await texts(page, '.act-msg')).toEqual(['Bild 1 von 10', 'Marke']);
    expect(await page.locator('.lib-title h1').textContent()).toBe('Cup');
    expect(errors).toEqual([]);
    await close();
  });

  it('a huge and a deeply nested live message leave the page standing, and the events after them apply', async () => {
    await backend.setData({ jobs: [job({ id: 50 })] });
    const { page, errors, close } = await open();
    await page.locator('.act-msg', { hasText: 'Bild 1 von 10' }).waitFor();
    await until(backend.sockets, (s) => s.open === 1);
    await backend.clearRequests();
    const deep = `{"message":"status","tief":${'['.repeat(200_000)}${']'.repeat(200_000)}}`;
    const huge = `Bild 2 von 10 ${'x'.repeat(4_000_000)}`;
    await backend.push(deep, { job_id: 50, progress: 2, total: 10, message: huge });
    // the deep signal still counts as a change signal
    await until(
      () => requestsTo(backend, '/api/jobs'),
      (r) => r.length === 1,
    );
    await until(
      () => page.locator('.act-msg').evaluate((el) => el.textContent?.length),
      (n) => n === huge.length,
    );
    await backend.push({ job_id: 50, progress: 3, total: 10, message: 'Bild 3 von 10' });
    await page.locator('.act-msg', { hasText: 'Bild 3 von 10' }).waitFor();
    expect(errors).toEqual([]);
    await close();
  });

  it('odd shoot names, teams, names and keywords read as missing on the home page, in the sidebar and on the shoot page', async () => {
    await backend.setData({
      shoots: [shoot({ id: 1, name: odd }), shoot({ id: 2, name: 'Gut', folder: '/fotos/gut' })],
      images: [picture(101), picture(102)],
      persons: [
        { id: 1, name: 'Mia', number: null, team: 'A' },
        { id: 2, name: odd, number: null, team: null },
      ],
      faces: [
        { id: 1, image_id: 101, shoot_id: 1, person_id: 1, cluster_id: null, ignored: false, bbox: [0, 0, 1, 1] },
        { id: 2, image_id: 102, shoot_id: 1, person_id: 2, cluster_id: null, ignored: false, bbox: [0, 0, 1, 1] },
      ],
      keywords: [
        { id: 1, name: 'Jubel', prompt: '' },
        { id: 2, name: ['Block'], prompt: '' },
      ],
      imageKeywords: [
        { image_id: 101, keyword_id: 1, state: 'manual' },
        { image_id: 102, keyword_id: 2, state: 'manual' },
      ],
    });
    await backend.fail({
      path: '/api/overview',
      status: 200,
      body: JSON.stringify({ teams: ['A', odd, ['B'], 7], persons: 2, catalogs: [odd] }),
    });
    const { page, errors, close } = await open();
    await until(
      () => texts(page, '.recent button'),
      (list) => list.length === 2,
    );
    expect(await texts(page, '.recent button')).toEqual(['', 'Gut']);
    // the home page's own script may arrive after the sidebar has drawn
    await until(
      () => texts(page, '.shoot-card .sc-name'),
      (list) => list.length === 2,
    );
    expect(await texts(page, '.shoot-card .sc-name')).toEqual(['', 'Gut']);
    await page.locator('.chips .chip').first().waitFor();
    expect(await texts(page, '.chips .chip')).toEqual(['A']);

    await page.locator('.recent button').first().click();
    await page.locator('.lib-filter').waitFor();
    expect(await page.locator('.lib-title h1').textContent()).toBe('');
    await until(
      () => page.locator('.lib-filter select').count(),
      (n) => n === 3,
    );
    expect(await texts(page, '.lib-filter select >> nth=0 >> option')).toEqual(['Alle Personen (1)', 'Mia (1)']);
    expect(await texts(page, '.lib-filter select >> nth=1 >> option')).toEqual(['Alle Stichwörter (1)', 'Jubel (1)']);
    expect(await texts(page, '.lib-filter select >> nth=2 >> option')).toEqual(['Team: alle', 'Team: A']);
    expect(errors).toEqual([]);
    await close();
  });

  it('odd licence fields and failed jobs read as missing on the settings page', async () => {
    await backend.setData({
      licenses: [
        { name: odd, license: ['GPL'], commercial_ok: 'ja' },
        { name: 'YuNet', license: 'MIT', commercial_ok: true },
      ],
      jobs: [job({ id: 7, kind: odd, status: 'failed', error: 'kaputt\nTraceback' })],
    });
    const { page, errors, close } = await open();
    await page.locator('.sidebar nav button', { hasText: 'Einstellungen' }).click();
    await page.locator('.failed-job', { hasText: 'kaputt' }).waitFor();
    expect(await texts(page, '.logpanel .failed-job')).toEqual([': kaputt']);
    await page.locator('.more > button.link', { hasText: 'Erweitert' }).click();
    await page.locator('.more-body table.list tr').nth(1).waitFor();
    const rows = await page
      .locator('.more-body table.list tr')
      .evaluateAll((trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)));
    expect(rows).toEqual([
      ['⚠\uFE0E', '', ''],
      ['✓', 'YuNet', 'MIT'],
    ]);
    expect(errors).toEqual([]);
    await close();
  });
});

describe('hostile ids', () => {
  // Every path the page may call here, with the ids of the data below.
  const expected =
    /^\/api\/(health|jobs|overview|shoots|keywords|persons|shoots\/1|shoots\/1\/(images|clusters)|images\/101\/(thumb|preview|faces|persons)|faces\/1\/crop|jobs\/\.\.%2Fkeywords%3F\/finish)$/;

  it('leaves out shoots and pictures whose id is no number and encodes a text job id', async () => {
    await backend.setData({
      shoots: [shoot({ id: hostile, name: 'Feind' }), shoot({ id: 1, name: 'Echt', cover: hostile })],
      images: [picture(101), { id: hostile, shoot_id: 1, filename: 'FEIND.JPG' }],
      faces: [{ id: 1, image_id: 101, shoot_id: 1, person_id: null, cluster_id: null, ignored: false, bbox: [0, 0, 1, 1] }],
      jobs: [job({ id: hostile, kind: 'train_profile', message: 'Stil lernen' })],
    });
    const { page, errors, close } = await open();
    await until(
      () => texts(page, '.recent button'),
      (list) => list.length > 0,
    );
    expect(await texts(page, '.recent button')).toEqual(['Echt']);
    expect(await page.locator('.shoot-card img').count()).toBe(0);

    await page.getByRole('button', { name: 'Jetzt fertigstellen' }).click();
    await until(
      () => requestsTo(backend, '/api/jobs/..%2Fkeywords%3F/finish'),
      (r) => r.length === 1,
    );

    await page.locator('.recent button', { hasText: 'Echt' }).click();
    await page.locator('.cellx').first().waitFor();
    expect(await page.locator('.cellx').count()).toBe(1);
    await page.locator('.cellx').first().dblclick();
    await page.getByRole('button', { name: '+ Person' }).click();
    await page.getByPlaceholder('Wer ist noch im Bild?').fill('Mia');
    await page.getByPlaceholder('Wer ist noch im Bild?').press('Enter');
    await until(
      () => requestsTo(backend, '/api/images/101/persons'),
      (r) => r.length === 1,
    );

    const paths = (await backend.requests()).map((r) => r.path);
    expect(paths.filter((p) => !expected.test(p))).toEqual([]);
    expect((await backend.requests()).filter((r) => r.method === 'POST' && r.path.startsWith('/api/keywords'))).toEqual([]);
    expect(errors).toEqual([]);
    await close();
  });
});
