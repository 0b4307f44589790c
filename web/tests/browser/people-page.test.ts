// The people page against the demo backend: teaching persons, rosters, drops, the face groups
// and single faces of a shoot, and the known persons.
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

const calls = (method: string, path: string | RegExp) =>
  fx.requests((r) => r.method === method && (typeof path === 'string' ? r.path === path : path.test(r.path)));
const firstCall = (method: string, path: string | RegExp) => eventually(async () => (await calls(method, path))[0], `${method} ${path}`);
const toast = (text: string) => page.locator('.toast', { hasText: text });
const toastTexts = () => page.locator('.toast').allTextContents();

// A shoot whose faces form the given groups (sizes) and single faces.
function shootWithGroups(groupSizes: number[], singles = 0) {
  const shoot = { id: 1, name: 'Testshoot', folder: '/bilder/test', settings: '', created: 1_700_000_000, job_id: null, cover: null };
  const images = [{ id: 1, shoot_id: 1, filename: 'IMG_1.JPG' }];
  const faces: Record<string, unknown>[] = [];
  let id = 1;
  groupSizes.forEach((size, g) => {
    for (let k = 0; k < size; k++) {
      faces.push({ id: id++, image_id: 1, shoot_id: 1, person_id: null, cluster_id: 1000 - g, ignored: false, bbox: [0, 0, 0.1, 0.1] });
    }
  });
  for (let k = 0; k < singles; k++) {
    faces.push({ id: id++, image_id: 1, shoot_id: 1, person_id: null, cluster_id: null, ignored: false, bbox: [0, 0, 0.1, 0.1] });
  }
  return { shoots: [shoot], images, faces, jobs: [] };
}

describe('teaching persons', () => {
  it('learns from the known catalog with the team, shows the progress and toasts the result', async () => {
    await fx.control('POST', '/outcomes', { kind: 'learn_people', total: 40 });
    page = await fx.open();
    const main = page.locator('.action-card.main');
    // "Katalog wählen …" stands there until the overview has arrived
    await main.locator('button.primary', { hasText: 'Übernehmen aus' }).waitFor();
    await expect(main.locator('button.primary').textContent()).resolves.toBe('Übernehmen aus „Sport 2026.lrcat“');
    expect(await main.locator('button.primary').getAttribute('title')).toBe('/home/demo/Lightroom/Sport 2026/Sport 2026.lrcat');
    expect(await main.locator('button.link').textContent()).toBe('anderen Katalog wählen');
    expect(await page.locator('.action-card').nth(1).locator('.ac-text').textContent()).not.toContain('hierher ziehen');

    await page.getByPlaceholder('z. B. Damen 1').fill('  U19 ');
    await main.locator('button.primary').click();
    const post = await firstCall('POST', '/api/people/learn');
    expect(bodyOf(post)).toEqual({ catalog: '/home/demo/Lightroom/Sport 2026/Sport 2026.lrcat', team: 'U19' });

    await main.locator('.progress-label', { hasText: 'Personen lernen' }).waitFor();
    expect(await page.getByRole('button', { name: 'Ordner wählen …' }).isDisabled()).toBe(true);
    expect(await main.locator('button').count()).toBe(0);

    await toast('Bilder gelernt').waitFor();
    await main.locator('button.primary').waitFor();
    expect(await page.getByRole('button', { name: 'Ordner wählen …' }).isDisabled()).toBe(false);
    await page.locator('.person-card', { hasText: 'Neu gelernt' }).waitFor();
    const learned = (await fx.control<{ persons: { name: string; team: string | null }[] }>('GET', '/state')).persons.at(-1);
    expect(learned?.team).toBe('U19');
  });

  it('reports a failed learn job with the first line of its error, and a refused start with its detail', async () => {
    await fx.control('POST', '/outcomes', { kind: 'learn_people', status: 'failed', error: 'Katalog gesperrt\nTraceback …' });
    page = await fx.open();
    // the catalog's button, not "Katalog wählen …" that stands there until the overview arrives
    await page.locator('.action-card.main button.primary', { hasText: 'Übernehmen aus' }).click();
    await toast('Katalog gesperrt').waitFor();
    expect(await page.locator('.toast.error').allTextContents()).toEqual(['Katalog gesperrt']);

    await fx.control('POST', '/fail', { method: 'POST', path: '/api/people/learn', status: 400, detail: 'Katalog nicht lesbar' });
    await page.locator('.action-card.main button.primary').click();
    await page.locator('.toast.error', { hasText: 'Katalog nicht lesbar' }).waitFor();
    expect(await page.locator('.progress').count()).toBe(0);
  });

  it('counts a learn whose start names no job as failed: an error toast, no progress, the buttons free', async () => {
    await fx.control('POST', '/fail', { method: 'POST', path: '/api/people/learn', status: 200, body: '{}' });
    page = await fx.open();
    await page.locator('.action-card.main button.primary', { hasText: 'Übernehmen aus' }).click();
    await page.locator('.toast.error', { hasText: 'Fehler beim Einlesen' }).waitFor();
    expect(await page.locator('.progress').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Ordner wählen …' }).isEnabled()).toBe(true);
    expect(await page.locator('.action-card.main button.primary', { hasText: 'Übernehmen aus' }).isEnabled()).toBe(true);
    // nothing waits for a job: after the start the job list was never asked for
    const all = await fx.requests(() => true);
    const start = all.findIndex((r) => r.method === 'POST' && r.path === '/api/people/learn');
    expect(all.slice(start).filter((r) => r.path === '/api/jobs')).toEqual([]);
  });

  it('asks for a folder by prompt in a plain browser and starts nothing when cancelled', async () => {
    page = await fx.open();
    const answers = ['/bilder/fertig', null, '/bilder/zwei'];
    const prompts: string[] = [];
    page.on('dialog', (d) => {
      prompts.push(d.message());
      const a = answers.shift();
      return a ? d.accept(a) : d.dismiss();
    });
    await page.getByRole('button', { name: 'Ordner wählen …' }).click();
    const post = await firstCall('POST', '/api/people/learn');
    expect(bodyOf(post)).toEqual({ folder: '/bilder/fertig' });
    expect(prompts[0]).toBe('Ordner mit fertigen Bildern – Pfad eingeben');
    await toast('Bilder gelernt').waitFor();

    await page.getByRole('button', { name: 'Ordner wählen …' }).click();
    await eventually(async () => prompts.length === 2, 'second prompt');
    await page.getByRole('button', { name: 'Ordner wählen …' }).click();
    await eventually(async () => (await calls('POST', '/api/people/learn')).length === 2, 'learn after the third prompt');
    expect((await calls('POST', '/api/people/learn')).map(bodyOf)).toEqual([{ folder: '/bilder/fertig' }, { folder: '/bilder/zwei' }]);
  });

  it('without known catalogs offers only the catalog chooser as the primary button', async () => {
    await fx.control('PUT', '/data', { catalogs: [] });
    page = await fx.open();
    const buttons = page.locator('.action-card.main button');
    await eventually(async () => (await buttons.allTextContents()).join('|') === 'Katalog wählen …', 'one chooser button');
    expect(await buttons.first().getAttribute('class')).toBe('primary');
  });
});

describe('rosters', () => {
  it('imports a chosen roster with the team from its file name, and the same file again', async () => {
    page = await fx.open();
    await page.getByPlaceholder('z. B. Damen 1').fill('   ');
    const file = { name: 'damen__1.csv', mimeType: 'text/csv', buffer: Buffer.from('Anna Müller;5\nBea Test;9\n') };
    const input = page.locator('input[type=file]');
    expect(await input.getAttribute('accept')).toBe('.csv,.txt');
    await input.setInputFiles(file);
    const post = await firstCall('POST', '/api/roster');
    expect(bodyOf(post)).toEqual({ team: 'damen 1', csv: 'Anna Müller;5\nBea Test;9\n', save: true });
    await toast('2 Personen gespeichert (damen 1)').waitFor();
    const card = page.locator('.person-card', { hasText: 'Anna Müller' });
    await card.waitFor();
    expect(await card.locator('.num-badge').textContent()).toBe('5');
    expect(await card.locator('.p-team').textContent()).toBe('damen 1');

    await input.setInputFiles(file);
    await eventually(async () => (await calls('POST', '/api/roster')).length === 2, 'second import of the same file');
  });

  it.each([
    ['UTF-8', Buffer.from('Jürg Müller;5\n', 'utf8')],
    ['UTF-8 with a byte-order mark', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('Jürg Müller;5\n', 'utf8')])],
    ['Windows-1252', Buffer.from('Jürg Müller;5\n', 'latin1')],
  ])('reads a chosen %s roster with its umlauts', async (_, buffer) => {
    page = await fx.open();
    await page.getByPlaceholder('z. B. Damen 1').fill('Herren');
    await page.locator('input[type=file]').setInputFiles({ name: 'kader.csv', mimeType: 'text/csv', buffer });
    expect(bodyOf(await firstCall('POST', '/api/roster'))).toEqual({ team: 'Herren', csv: 'Jürg Müller;5\n', save: true });
    await page.locator('.person-card', { hasText: 'Jürg Müller' }).waitFor();
  });

  it('shows the backend refusal of a roster as an error toast', async () => {
    page = await fx.open();
    await page.locator('input[type=file]').setInputFiles({ name: 'leer.txt', mimeType: 'text/plain', buffer: Buffer.from('\n') });
    await page.locator('.toast.error', { hasText: 'Keine Einträge im Kader gefunden' }).waitFor();
  });
});

describe('drops in the shell', () => {
  const learnBodies = async () => (await calls('POST', '/api/people/learn')).map(bodyOf);

  it('imports a dropped roster, learns dropped pictures or a folder, and ignores drops on other pages', async () => {
    page = await fx.open({ shell: true, files: { '/drop/herren_1-2024.csv': Buffer.from('Anna Beispiel;21\nBea Beispiel;22\n') } });
    expect(await page.locator('.action-card').nth(1).locator('.ac-text').textContent()).toContain(
      'wählen oder hierher ziehen. Namen kommen',
    );

    await fx.drop(['/drop/herren_1-2024.csv', '/drop/a.jpg', '/drop/b.jpg']);
    const roster = await firstCall('POST', '/api/roster');
    expect(bodyOf(roster)).toEqual({ team: 'herren 1 2024', csv: 'Anna Beispiel;21\nBea Beispiel;22\n', save: true });
    await toast('2 Personen gespeichert (herren 1 2024)').waitFor();
    expect(await learnBodies()).toEqual([]);

    await fx.drop(['/drop/Ordner', '/drop/1.NEF', '/drop/2.NEF', '/drop/3.NEF']);
    await eventually(async () => (await learnBodies()).length === 1, 'learn of the pictures');
    expect(await learnBodies()).toEqual([{ files: ['/drop/1.NEF', '/drop/2.NEF', '/drop/3.NEF'] }]);

    await page.getByPlaceholder('z. B. Damen 1').fill('Damen 2');
    await fx.drop(['/drop/bericht.pdf']);
    await eventually(async () => (await learnBodies()).length === 2, 'learn of the folder');
    expect((await learnBodies())[1]).toEqual({ folder: '/drop/bericht.pdf', team: 'Damen 2' });

    await page.locator('nav button', { hasText: 'Einstellungen' }).click();
    await fx.control('DELETE', '/requests');
    await fx.drop(['/drop/kader.csv']);
    await page.locator('nav button', { hasText: 'Personen' }).click();
    await page.locator('.page.people .person-card').first().waitFor();
    expect(await calls('POST', /^\/api\/(roster|people\/learn)$/)).toEqual([]);
  });

  it.each([
    ['UTF-8', Buffer.from('Jürg Müller;5\n', 'utf8')],
    ['UTF-8 with a byte-order mark', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('Jürg Müller;5\n', 'utf8')])],
    ['Windows-1252', Buffer.from('Jürg Müller;5\n', 'latin1')],
  ])('reads a dropped %s roster with its umlauts', async (_, buffer) => {
    page = await fx.open({ shell: true, files: { '/drop/Kader.CSV': buffer } });
    await page.getByPlaceholder('z. B. Damen 1').fill('Herren');
    await fx.drop(['/drop/Kader.CSV']);
    expect(bodyOf(await firstCall('POST', '/api/roster'))).toEqual({ team: 'Herren', csv: 'Jürg Müller;5\n', save: true });
    await toast('1 Personen gespeichert (Herren)').waitFor();
    await page.locator('.person-card', { hasText: 'Jürg Müller' }).waitFor();
  });

  it('shows a dropped roster that cannot be read as an error toast and sends nothing', async () => {
    page = await fx.open({ shell: true });
    await fx.drop(['/drop/weg.csv']);
    await page.locator('.toast.error', { hasText: '„/drop/weg.csv“ kann nicht gelesen werden: No such file or directory' }).waitFor();
    expect(await calls('POST', /^\/api\/(roster|people\/learn)$/)).toEqual([]);
  });

  it('learns from a catalog chosen with the shell file chooser', async () => {
    page = await fx.open({ shell: true });
    await fx.answerDialog('/kataloge/Verein.lrcat');
    await page.getByRole('button', { name: 'anderen Katalog wählen' }).click();
    const post = await firstCall('POST', '/api/people/learn');
    expect(bodyOf(post)).toEqual({ catalog: '/kataloge/Verein.lrcat' });
    const options = await fx.dialogOptions();
    expect(options).toEqual([{ multiple: false, title: 'Lightroom-Katalog wählen', filters: [{ name: 'lrcat', extensions: ['lrcat'] }] }]);
  });
});

describe('face groups of a shoot', () => {
  it('names a group with a known name in other capitals, and a new name with the team', async () => {
    page = await fx.open();
    const cards = page.locator('.who-card');
    await cards.first().waitFor();
    expect(await page.locator('.section-head select').first().inputValue()).toBe('3');
    const before = await cards.count();

    const field = cards.first().getByPlaceholder('Name eingeben, Enter');
    await field.fill('  luca MEIER ');
    await field.press('Enter');
    const assign = await firstCall('POST', /^\/api\/shoots\/3\/clusters\/\d+\/assign$/);
    expect(bodyOf(assign)).toEqual({ person_id: 1 });
    await toast('luca MEIER zugeordnet').waitFor();
    await eventually(async () => (await cards.count()) === before - 1, 'named card removed');

    await page.getByPlaceholder('z. B. Damen 1').fill('Gegner');
    const next = cards.first().getByPlaceholder('Name eingeben, Enter');
    await next.fill('Max Neu');
    await next.press('Enter');
    await toast('Max Neu zugeordnet').waitFor();
    const bodies = (await calls('POST', /\/assign$/)).map(bodyOf);
    expect(bodies[1]).toEqual({ name: 'Max Neu', team: 'Gegner' });
    await page.locator('.person-card', { hasText: 'Max Neu' }).locator('.p-team', { hasText: 'Gegner' }).waitFor();
  });

  it('shows 30 of 31 groups and 8 crops of 12; a removed face lowers the count; hiding brings the 31st', async () => {
    await fx.control('PUT', '/data', shootWithGroups([12, ...Array(30).fill(1)]));
    page = await fx.open();
    const cards = page.locator('.who-card');
    await eventually(async () => (await cards.count()) === 30, '30 cards');
    const big = cards.first();
    expect(await big.locator('.face-x').count()).toBe(8);
    expect(await big.locator('.who-count').textContent()).toBe('12 Gesichter');

    await big.locator('.face-x').nth(2).hover();
    await big.locator('.face-x').nth(2).getByTitle('Gehört nicht dazu').click();
    await eventually(async () => (await big.locator('.who-count').textContent()) === '11 Gesichter', 'count 11');
    expect(await big.locator('.face-x').count()).toBe(8);
    expect(await big.locator('.face-x img').nth(2).getAttribute('src')).toBe('/api/faces/4/crop');
    expect(await calls('POST', '/api/faces/3/uncluster')).toHaveLength(1);

    const lastVisible = cards.nth(29);
    await cards.nth(1).getByRole('button', { name: 'Ignorieren' }).click();
    await toast('Gruppe ausgeblendet').waitFor();
    expect(await cards.count()).toBe(30);
    expect(await lastVisible.locator('.face-x img').getAttribute('src')).toBe('/api/faces/42/crop');

    const single = cards.nth(1);
    await single.locator('.face-x').hover();
    await single.getByTitle('Gehört nicht dazu').click();
    await eventually(async () => (await cards.count()) === 29, 'card of the only face removed');
  });

  it('lists single faces with "+" from 60 on and names a selected one', async () => {
    await fx.control('PUT', '/data', shootWithGroups([], 60));
    page = await fx.open();
    const heading = page.locator('h3', { hasText: 'Einzelne Gesichter' });
    await heading.waitFor();
    expect(await heading.textContent()).toBe('Einzelne Gesichter (60+)');
    expect(await page.locator('.singles img').count()).toBe(60);
    expect(await page.locator('.who-card').count()).toBe(0);

    await page.locator('.singles img').nth(4).click();
    const field = page.getByPlaceholder('Wer ist das? Name, Enter');
    await eventually(() => field.evaluate((el) => el === document.activeElement), 'focus in the single-face field');
    expect(await page.locator('.singles img.sel').getAttribute('src')).toBe('/api/faces/5/crop');
    await field.fill('Lea Huber');
    await field.press('Enter');
    await toast('Lea Huber zugeordnet').waitFor();
    expect(bodyOf(await firstCall('POST', '/api/faces/5/assign'))).toEqual({ person_id: 7 });
    expect(await heading.textContent()).toBe('Einzelne Gesichter (59)');
    expect(await page.locator('.single-name').count()).toBe(0);

    await page.locator('.singles img').first().click();
    await page.getByPlaceholder('Wer ist das? Name, Enter').fill('halb');
    await page.getByRole('button', { name: 'Abbrechen' }).click();
    expect(await page.locator('.single-name').count()).toBe(0);
  });

  it('drops the selected single face and its text when another shoot is chosen', async () => {
    const shoot = (id: number) => ({
      id,
      name: `Shoot ${id}`,
      folder: `/bilder/${id}`,
      settings: '',
      created: 1_700_000_000 + id,
      job_id: null,
      cover: null,
    });
    const single = (id: number, shootId: number) => ({
      id,
      image_id: shootId,
      shoot_id: shootId,
      person_id: null,
      cluster_id: null,
      ignored: false,
      bbox: [0, 0, 0.1, 0.1],
    });
    await fx.control('PUT', '/data', {
      shoots: [shoot(1), shoot(2)],
      images: [1, 2].map((id) => ({ id, shoot_id: id, filename: `IMG_${id}.JPG` })),
      faces: [single(11, 1), single(12, 1), single(21, 2), single(22, 2)],
      jobs: [],
    });
    page = await fx.open();
    await page.locator('.singles img').first().waitFor();
    expect(await page.locator('.singles img').first().getAttribute('src')).toBe('/api/faces/11/crop');
    await page.locator('.singles img').nth(1).click();
    await page.getByPlaceholder('Wer ist das? Name, Enter').fill('halb getippt');
    const selector = page.locator('.section-head select').first();
    await selector.selectOption('2');
    await eventually(
      async () => (await page.locator('.singles img').first().getAttribute('src')) === '/api/faces/21/crop',
      'faces of shoot 2',
    );
    expect(await page.locator('.single-name').count()).toBe(0);
    expect(await page.locator('.singles img.sel').count()).toBe(0);

    await selector.selectOption('1');
    await eventually(
      async () => (await page.locator('.singles img').first().getAttribute('src')) === '/api/faces/11/crop',
      'faces of shoot 1',
    );
    expect(await page.locator('.single-name').count()).toBe(0);
    await page.locator('.singles img').nth(1).click();
    expect(await page.getByPlaceholder('Wer ist das? Name, Enter').inputValue()).toBe('');
  });

  it('keeps group, text and screen as they were when naming fails', async () => {
    await fx.control('PUT', '/data', shootWithGroups([2, 1]));
    await fx.control('POST', '/fail', { method: 'POST', path: '/api/shoots/1/clusters/1000/assign', status: 500, detail: 'kaputt' });
    page = await fx.open();
    const card = page.locator('.who-card').first();
    await card.waitFor();
    await card.getByPlaceholder('Name eingeben, Enter').fill('Jemand');
    await fx.answered('POST', '/api/shoots/1/clusters/1000/assign', () => card.getByPlaceholder('Name eingeben, Enter').press('Enter'));
    expect(await page.locator('.who-card').count()).toBe(2);
    expect(await card.getByPlaceholder('Name eingeben, Enter').inputValue()).toBe('Jemand');
    expect(await toastTexts()).toEqual([]);
  });

  it('regroups the selected shoot and reloads its groups', async () => {
    page = await fx.open();
    await page.locator('.who-card').first().waitFor();
    await fx.control('DELETE', '/requests');
    await page.getByRole('button', { name: 'Neu gruppieren' }).click();
    expect(bodyOf(await firstCall('POST', '/api/shoots/3/run/people'))).toEqual({});
    await toast('Gruppen neu berechnet').waitFor();
    await firstCall('GET', '/api/shoots/3/clusters');
  });

  it('shows a failed or cancelled regrouping as an error with its first error line, and reloads the groups', async () => {
    await fx.control('POST', '/outcomes', [
      { kind: 'people', status: 'failed', error: 'Gesichter fehlen\nTraceback …' },
      { kind: 'people', status: 'cancelled', error: null },
    ]);
    page = await fx.open();
    await page.locator('.who-card').first().waitFor();
    for (const text of ['Gesichter fehlen', 'Fehler beim Einlesen']) {
      await fx.control('DELETE', '/requests');
      await page.getByRole('button', { name: 'Neu gruppieren' }).click();
      await page.locator('.toast.error', { hasText: text }).waitFor();
      expect(await page.locator('.toast.ok').count()).toBe(0);
      await firstCall('GET', '/api/shoots/3/clusters');
    }
  });

  it('switches to the groups of another shoot', async () => {
    page = await fx.open();
    await page.locator('.who-card').first().waitFor();
    const state = await fx.control<{ faces: { id: number; shoot_id: number }[] }>('GET', '/state');
    const shootOfCrop = async () => {
      const src = await page.locator('.who-card .face-x img').first().getAttribute('src');
      const id = Number(/\/api\/faces\/(\d+)\/crop/.exec(src ?? '')?.[1]);
      return state.faces.find((f) => f.id === id)?.shoot_id;
    };
    expect(await shootOfCrop()).toBe(3);
    await page.locator('.section-head select').first().selectOption('1');
    await eventually(async () => (await shootOfCrop()) === 1, 'groups of shoot 1');
    expect(await calls('GET', '/api/shoots/1/clusters')).not.toEqual([]);
  });

  it('hides the section without shoots and asks for no groups; also when the first shoot has none', async () => {
    await fx.control('PUT', '/data', { shoots: [], images: [], faces: [], jobs: [] });
    page = await fx.open();
    await page.locator('.person-card').first().waitFor();
    expect(await page.getByText('Wer ist das?').count()).toBe(0);
    expect(await calls('GET', /clusters/)).toEqual([]);

    await fx.control('PUT', '/data', {
      ...shootWithGroups([]),
      shoots: [shootWithGroups([]).shoots[0], { ...shootWithGroups([]).shoots[0], id: 2, name: 'Zweiter' }],
      faces: [{ id: 1, image_id: 1, shoot_id: 2, person_id: null, cluster_id: 5, ignored: false, bbox: [0, 0, 0.1, 0.1] }],
    });
    page = await fx.open();
    await firstCall('GET', '/api/shoots/1/clusters');
    await page.locator('.person-card').first().waitFor();
    expect(await page.getByText('Wer ist das?').count()).toBe(0);
    expect(await page.locator('.section-head select').count()).toBe(1);
  });
});

describe('known persons', () => {
  it('shows initials, badges and teams, and filters by team', async () => {
    await fx.control('PUT', '/data', {
      persons: [
        { id: 1, name: 'Anna  Maria Keller', number: '7', team: 'Zug' },
        { id: 2, name: 'Cher', number: '', team: null },
        { id: 3, name: 'Bea Test', number: null, team: 'Aarau' },
      ],
    });
    page = await fx.open();
    await page.locator('.person-card').nth(2).waitFor();
    expect(await page.locator('.section-head h2', { hasText: 'Bekannte' }).textContent()).toBe('Bekannte Personen (3)');
    const card = (n: number) => page.locator('.person-card').nth(n);
    expect(await card(0).locator('.avatar').innerText()).toBe('AM');
    expect(await card(0).locator('.num-badge').textContent()).toBe('7');
    expect(await card(1).locator('.avatar').innerText()).toBe('C');
    expect(await card(1).locator('.num-badge').count()).toBe(0);
    expect(await card(1).locator('.p-team').textContent()).toBe('');
    expect(await card(0).getAttribute('title')).toBe('Bilder ansehen und bearbeiten');
    expect(await card(0).locator('img').getAttribute('src')).toMatch(/^\/api\/persons\/1\/face\?v=\d+$/);

    const filter = page.locator('.section-head select').last();
    expect(await filter.locator('option').allTextContents()).toEqual(['Alle Teams', 'Aarau', 'Zug']);
    await filter.selectOption('Zug');
    await eventually(async () => (await page.locator('.person-card').count()) === 1, 'one person of Zug');
    expect(await page.locator('.section-head h2', { hasText: 'Bekannte' }).textContent()).toBe('Bekannte Personen (3)');
  });

  it('draws the cards of many persons near the view, in their order, and a card far down once scrolled to', async () => {
    const persons = Array.from({ length: 700 }, (_, i) => ({
      id: i + 1,
      name: `Spieler ${String(i + 1).padStart(3, '0')}`,
      number: null,
      team: null,
    }));
    await fx.control('PUT', '/data', { persons });
    page = await fx.open();
    await page.locator('.person-card').first().waitFor();
    expect(await page.locator('.section-head h2', { hasText: 'Bekannte' }).textContent()).toBe('Bekannte Personen (700)');
    const names = () => page.locator('.person-card .p-name').allTextContents();
    const inOrder = (shown: string[]) => shown.every((name, i) => i === 0 || name > shown[i - 1]!);
    const first = await names();
    expect(first.length).toBeGreaterThan(0);
    expect(first.length).toBeLessThan(400);
    expect(first).toEqual(persons.slice(0, first.length).map((p) => p.name));
    const avatar = page.locator('.person-card .avatar img').first();
    expect([await avatar.getAttribute('loading'), await avatar.getAttribute('decoding')]).toEqual(['lazy', 'async']);

    // One jump to the end: the chunks not drawn stand as boxes of their rows' height, so the
    // last card is drawn where the view now is.
    await page.locator('.page.people').evaluate((p) => p.scrollTo(0, p.scrollHeight));
    const last = page.locator('.person-card', { hasText: 'Spieler 700' });
    await last.waitFor();
    await eventually(async () => {
      const box = await last.boundingBox();
      return box !== null && box.y >= 0 && box.y + box.height <= 940;
    }, 'the last card in the view');
    const drawn = await names();
    expect(drawn.length).toBeLessThan(700);
    expect(inOrder(drawn)).toBe(true);
    await last.click();
    await page.locator('.person-detail').waitFor();
    expect(await page.locator('.pd-name').inputValue()).toBe('Spieler 700');
  });

  it('takes the cards down again that the view left when scrolled through end to end', async () => {
    const persons = Array.from({ length: 1500 }, (_, i) => ({
      id: i + 1,
      name: `Spieler ${String(i + 1).padStart(4, '0')}`,
      number: null,
      team: null,
    }));
    await fx.control('PUT', '/data', { persons });
    page = await fx.open();
    await page.locator('.person-card', { hasText: 'Spieler 0001' }).waitFor();
    const scroller = page.locator('.page.people');
    const height = await scroller.evaluate((el) => el.clientHeight);
    let mostDrawn = 0;
    for (let top = 0; top < (await scroller.evaluate((el) => el.scrollHeight)); top += height) {
      await scroller.evaluate(async (el, to) => {
        el.scrollTop = to;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      }, top);
      mostDrawn = Math.max(mostDrawn, await page.locator('.person-card').count());
    }
    await page.locator('.person-card', { hasText: 'Spieler 1500' }).waitFor();
    const drawn = await page.locator('.person-card .p-name').allTextContents();
    expect(mostDrawn).toBeLessThan(500);
    expect(drawn.length).toBeLessThan(500);
    expect(drawn[0]! > 'Spieler 1000').toBe(true);
  });

  it('draws the cards in view at once after a jump, and those of the margin around it in the frames after', async () => {
    const persons = Array.from({ length: 3000 }, (_, i) => ({ id: i + 1, name: `Spieler ${i + 1}`, number: null, team: null }));
    await fx.control('PUT', '/data', { persons });
    page = await fx.open();
    await page.locator('.person-card').nth(100).waitFor();
    // Runs of about 60 cards, whole rows. The jump puts the view's top where the 20th run begins,
    // so the run before it ends at the view's edge, well within the margin of 800 px.
    const { perRun, atOnce } = await page.locator('.page.people').evaluate(
      (el) =>
        new Promise<{ perRun: number; atOnce: string[] }>((resolve) => {
          const top = (c: Element) => c.getBoundingClientRect().top - el.getBoundingClientRect().top + el.scrollTop;
          const tops = [...el.querySelectorAll('.person-card')].map(top);
          const columns = tops.filter((t) => t === tops[0]).length;
          const rowsPerRun = Math.ceil(60 / columns);
          el.scrollTop = tops[0]! + 20 * rowsPerRun * (tops[columns]! - tops[0]!);
          // the frame of the jump: its scroll is handled before its animation frame callbacks
          requestAnimationFrame(() =>
            resolve({
              perRun: rowsPerRun * columns,
              atOnce: [...el.querySelectorAll('.person-card .p-name')].map((n) => n.textContent ?? ''),
            }),
          );
        }),
    );
    const firstRun = (names: string[]) => Math.min(...names.map((n) => Math.floor((Number(n.replace('Spieler ', '')) - 1) / perRun)));
    expect(firstRun(atOnce)).toBe(20);
    await eventually(
      async () => firstRun(await page.locator('.person-card .p-name').allTextContents()) === 19,
      'the run above the view, in the margin',
    );
  });

  it('keeps a chosen team that disappears in the filter, so that "Alle Teams" brings the persons back', async () => {
    const persons = [
      { id: 1, name: 'Anna Keller', number: '7', team: 'Zug' },
      { id: 2, name: 'Bea Test', number: null, team: 'Aarau' },
    ];
    await fx.control('PUT', '/data', { persons });
    page = await fx.open();
    const filter = page.locator('section', { has: page.locator('h2', { hasText: 'Bekannte Personen' }) }).locator('select');
    await filter.selectOption('Zug');
    await eventually(async () => (await page.locator('.person-card').count()) === 1, 'one person of Zug');

    await fx.control('PUT', '/data', { persons: [{ ...persons[0], team: 'Aarau' }, persons[1]] });
    await fx.control('POST', '/push', { events: [{ message: 'status' }] });
    await eventually(async () => (await page.locator('.person-card').count()) === 0, 'no person of Zug left');
    expect(await filter.locator('option').allTextContents()).toEqual(['Alle Teams', 'Aarau', 'Zug']);
    expect(await filter.inputValue()).toBe('Zug');

    await filter.selectOption('');
    await eventually(async () => (await page.locator('.person-card').count()) === 2, 'all persons again');
    expect(await filter.count()).toBe(0);
  });

  it('deletes a person only after the confirmation', async () => {
    page = await fx.open();
    const card = page.locator('.person-card', { hasText: 'Trainer Roth' });
    await card.waitFor();
    const questions: string[] = [];
    let accept = false;
    page.on('dialog', (d) => {
      questions.push(d.message());
      return accept ? d.accept() : d.dismiss();
    });
    await card.hover();
    await card.getByTitle('Entfernen').click();
    await eventually(async () => questions.length === 1, 'question asked');
    expect(questions[0]).toBe('Trainer Roth wirklich entfernen?');
    expect(await calls('DELETE', /^\/api\/persons\//)).toEqual([]);
    expect(await page.locator('.person-detail').count()).toBe(0);

    accept = true;
    await card.getByTitle('Entfernen').click();
    await firstCall('DELETE', '/api/persons/10');
    await eventually(async () => (await card.count()) === 0, 'card removed');
    expect(await calls('DELETE', /^\/api\/persons\//)).toHaveLength(1);
    expect(await toastTexts()).toEqual([]);
  });

  it('shows the empty text without persons', async () => {
    await fx.control('PUT', '/data', { persons: [] });
    page = await fx.open();
    await page.locator('.empty', { hasText: 'Noch keine Personen.' }).waitFor();
    expect(await page.locator('.empty').first().textContent()).toBe(
      'Noch keine Personen. Importiere einen Kader oder ziehe benannte Bilder hierher.',
    );
  });
});
