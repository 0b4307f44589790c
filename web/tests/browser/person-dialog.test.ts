// The person dialog against the demo backend: the save rule, renames and merges, the picture
// grid, the big view and taking the person off pictures.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { bodyOf, eventually, startPeopleFixture, type PeopleFixture } from './people-fixture';

let fx: PeopleFixture;
let page: Page;

beforeAll(async () => {
  fx = await startPeopleFixture();
});
afterAll(async () => {
  await fx?.close();
});
beforeEach(async () => {
  await fx.control('POST', '/reset');
});

const calls = (method: string, path: string) => fx.requests((r) => r.method === method && r.path === path);
const firstCall = (method: string, path: string) => eventually(async () => (await calls(method, path))[0], `${method} ${path}`);
const dialog = () => page.locator('.person-detail');
const hint = () => dialog().locator('.pd-fields .hint');
const save = () => dialog().getByRole('button', { name: 'Speichern' });
const field = (placeholder: string) => dialog().getByPlaceholder(placeholder, { exact: true });
const tail = ' · Falsches Bild? Mit ✕ entfernen, Fotivela lernt daraus.';

async function openPerson(name: string) {
  await page.locator('.person-card', { hasText: name }).click();
  await dialog().waitFor();
  await eventually(async () => !(await hint().textContent())?.startsWith('lädt'), 'pictures loaded');
}

// Luca Meier on three pictures of two shoots: a face with its box, a find by the shirt number
// without a face, and a face without a box on a shoot without capture time.
const pictureData = {
  shoots: [
    { id: 1, name: 'Cup', folder: '/b/cup', settings: '', created: 1_700_000_000, job_id: null, cover: null },
    { id: 2, name: 'Liga', folder: '/b/liga', settings: '', job_id: null, cover: null },
  ],
  images: [
    { id: 1, shoot_id: 1, filename: 'IMG_1.JPG' },
    { id: 2, shoot_id: 1, filename: 'IMG_2.CR3', others: [{ person_id: 1, via: 'number' }] },
    { id: 3, shoot_id: 2, filename: 'IMG_3.JPG' },
  ],
  faces: [
    { id: 11, image_id: 1, shoot_id: 1, person_id: 1, cluster_id: null, ignored: false, bbox: [0.2, 0.1, 0.5, 0.6] },
    { id: 13, image_id: 3, shoot_id: 2, person_id: 1, cluster_id: null, ignored: false },
  ],
  jobs: [],
};

describe('person dialog', () => {
  it('opens a person without number and team with the save button off until a field differs', async () => {
    page = await fx.open();
    await openPerson('Trainer Roth');
    expect(await field('Name').inputValue()).toBe('Trainer Roth');
    expect(await field('Nr.').inputValue()).toBe('');
    expect(await field('Team (z. B. Herren 1)').inputValue()).toBe('');
    expect(await dialog().locator('.num-badge').count()).toBe(0);
    expect(await save().isDisabled()).toBe(true);
    expect(await hint().textContent()).toBe(`0 Bilder${tail}`);
    expect(await dialog().locator('.empty').textContent()).toBe('Noch keine Bilder mit dieser Person.');
    expect(await dialog().locator('.avatar.big img').getAttribute('src')).toBe('/api/persons/10/face');

    await field('Nr.').pressSequentially('a1 b2');
    expect(await field('Nr.').inputValue()).toBe('12');
    expect(await dialog().locator('.num-badge').textContent()).toBe('12');
    expect(await save().isEnabled()).toBe(true);

    await field('Name').fill('');
    expect(await save().isDisabled()).toBe(true);
    await field('Name').fill('  Trainer Roth ');
    await field('Nr.').fill('');
    expect(await save().isDisabled()).toBe(true);
    expect(await field('Team (z. B. Herren 1)').getAttribute('list')).toBe('pd-teams');
    expect(await page.locator('#pd-teams option').evaluateAll((o) => o.map((x) => (x as HTMLOptionElement).value))).toEqual([
      'FC Wettingen U17',
      'Volley Smash Damen',
    ]);
  });

  it('saves the trimmed fields, stays ready for a second save and reloads pictures and persons', async () => {
    page = await fx.open();
    await openPerson('Luca Meier');
    await fx.control('DELETE', '/requests');
    await field('Name').fill('  Luca M. ');
    await field('Nr.').fill('77');
    await field('Team (z. B. Herren 1)').fill('');
    await save().click();
    await page.locator('.toast', { hasText: 'Gespeichert' }).waitFor();
    expect(bodyOf(await firstCall('PATCH', '/api/persons/1'))).toEqual({ name: 'Luca M.', number: '77', team: '' });
    await firstCall('GET', '/api/persons/1/images');
    await firstCall('GET', '/api/persons');
    await page.locator('.person-card', { hasText: 'Luca M.' }).waitFor();
    expect(await field('Name').inputValue()).toBe('  Luca M. ');
    expect(await save().isEnabled()).toBe(true);

    await save().click();
    await eventually(async () => (await calls('PATCH', '/api/persons/1')).length === 2, 'second save');
    const [a, b] = (await calls('PATCH', '/api/persons/1')).map(bodyOf);
    expect(b).toEqual(a);
  });

  it('goes on with the person merged into after a rename', async () => {
    page = await fx.open();
    await openPerson('Sara Weber');
    await field('Name').fill('lea huber');
    await save().click();
    await page.locator('.toast', { hasText: 'Mit „Lea Huber“ zusammengeführt' }).waitFor();
    await firstCall('GET', '/api/persons/7/images');
    expect(await dialog().locator('.avatar.big img').getAttribute('src')).toBe('/api/persons/7/face');
    await eventually(async () => (await hint().textContent()) === `5 Bilder · 1 Shoot${tail}`, 'pictures of Lea Huber');
    expect(await page.locator('.person-card', { hasText: 'Sara Weber' }).count()).toBe(0);

    const tile = dialog().locator('.pd-thumb').first();
    await tile.hover();
    await tile.locator('.pd-del').click();
    await eventually(async () => (await fx.requests((r) => r.method === 'DELETE')).length === 1, 'removal');
    expect((await fx.requests((r) => r.method === 'DELETE'))[0]!.path).toMatch(/^\/api\/images\/\d+\/persons\/7$/);
  });

  it('shows a failed save as an error toast and keeps the fields', async () => {
    await fx.control('POST', '/fail', { method: 'PATCH', path: '/api/persons/1', status: 409, detail: 'Nummer schon vergeben' });
    page = await fx.open();
    await openPerson('Luca Meier');
    await field('Nr.').fill('10');
    await save().click();
    await page.locator('.toast.error', { hasText: 'Nummer schon vergeben' }).waitFor();
    expect(await field('Nr.').inputValue()).toBe('10');
    expect(await dialog().locator('.avatar.big img').getAttribute('src')).toBe('/api/persons/1/face');
  });

  it('shows the tiles, the big view with the face frame and the date, and takes pictures off the person', async () => {
    await fx.control('PUT', '/data', pictureData);
    page = await fx.open();
    await openPerson('Luca Meier');
    expect(await hint().textContent()).toBe(`3 Bilder · 2 Shoots${tail}`);
    const tiles = dialog().locator('.pd-thumb');
    expect(await tiles.locator('img').evaluateAll((l) => l.map((i) => i.getAttribute('src')))).toEqual([
      '/api/faces/11/crop',
      '/api/images/2/preview',
      '/api/faces/13/crop',
    ]);
    expect(await tiles.locator('img').first().getAttribute('loading')).toBe('lazy');
    expect(await tiles.nth(1).locator('.pd-via').textContent()).toBe('#');
    expect(await tiles.nth(0).locator('.pd-via').count()).toBe(0);
    expect(await tiles.nth(0).getAttribute('title')).toBe('IMG_1.JPG · Cup');
    expect(await tiles.nth(0).locator('.pd-del').getAttribute('title')).toBe('Das ist nicht Luca');

    await tiles.nth(0).click();
    const big = page.locator('.pd-big');
    await big.locator('.pd-big-img img').waitFor();
    expect(await big.locator('.pd-big-img img').getAttribute('src')).toBe('/api/images/1/preview');
    const date = await page.evaluate(() => new Date(1_700_000_007 * 1000).toLocaleDateString());
    expect(await big.locator('.pd-big-bar span').first().textContent()).toBe(`IMG_1.JPG · Cup · ${date}`);
    await eventually(async () => ((await big.locator('.pd-big-img img').boundingBox())?.width ?? 0) > 0, 'picture shown');
    const img = (await big.locator('.pd-big-img img').boundingBox())!;
    const frame = (await big.locator('.pd-box').boundingBox())!;
    expect((frame.x - img.x) / img.width).toBeCloseTo(0.2, 2);
    expect((frame.y - img.y) / img.height).toBeCloseTo(0.1, 2);
    expect(frame.width / img.width).toBeCloseTo(0.3, 2);
    expect(frame.height / img.height).toBeCloseTo(0.5, 2);

    await big.locator('.pd-big-bar').click({ position: { x: 5, y: 5 } });
    expect(await big.count()).toBe(1);
    await big.locator('.pd-big-img img').click();
    await eventually(async () => (await big.count()) === 0, 'big view closed by the picture');
    expect(await dialog().count()).toBe(1);

    await tiles.nth(2).click();
    await big.waitFor();
    expect(await big.locator('.pd-box').count()).toBe(0);
    expect(await big.locator('.pd-big-bar span').first().textContent()).toBe('IMG_3.JPG · Liga');
    await big.getByRole('button', { name: 'Zurück' }).click();
    await eventually(async () => (await big.count()) === 0, 'big view closed by "Zurück"');

    await tiles.nth(1).click();
    await big.getByRole('button', { name: 'Das ist nicht Luca' }).click();
    await firstCall('DELETE', '/api/images/2/persons/1');
    await eventually(async () => (await big.count()) === 0, 'big view closed by the removal');
    await eventually(async () => (await hint().textContent()) === `2 Bilder · 2 Shoots${tail}`, 'two pictures left');
    await firstCall('GET', '/api/persons');

    for (const left of ['1 Bilder · 1 Shoot', '0 Bilder']) {
      const first = tiles.first();
      await first.hover();
      await first.locator('.pd-del').click();
      await eventually(async () => (await hint().textContent()) === `${left}${tail}`, left);
    }
    expect(await dialog().locator('.empty').textContent()).toBe('Noch keine Bilder mit dieser Person.');
    expect(await page.locator('.toast').count()).toBe(0);
  });

  it('keeps tile and big view when a removal fails; a name beginning with a blank names nobody', async () => {
    await fx.control('PUT', '/data', pictureData);
    await fx.control('POST', '/fail', { method: 'DELETE', path: '/api/images/1/persons/1', status: 500 });
    page = await fx.open();
    await openPerson('Luca Meier');
    await dialog().locator('.pd-thumb').first().click();
    await fx.answered('DELETE', '/api/images/1/persons/1', () =>
      page.locator('.pd-big').getByRole('button', { name: 'Das ist nicht Luca' }).click(),
    );
    expect(await page.locator('.pd-big').count()).toBe(1);
    expect(await dialog().locator('.pd-thumb').count()).toBe(3);
    expect(await page.locator('.toast').count()).toBe(0);
    await page.locator('.pd-big').getByRole('button', { name: 'Zurück' }).click();

    await field('Name').fill(' Luca');
    expect(await dialog().locator('.pd-del').first().getAttribute('title')).toBe('Das ist nicht ');
  });

  it('closes by the background and by its close button, not by clicks inside', async () => {
    page = await fx.open();
    await openPerson('Luca Meier');
    await dialog().locator('.pd-fields .hint').click();
    expect(await dialog().count()).toBe(1);
    await page.locator('.modal-bg').click({ position: { x: 5, y: 5 } });
    await eventually(async () => (await dialog().count()) === 0, 'closed by the background');

    await openPerson('Luca Meier');
    await dialog().locator('.pd-head > button.ghost').click();
    await eventually(async () => (await dialog().count()) === 0, 'closed by ✕');
  });
});
