import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  cellIds,
  currentId,
  openShoot,
  pickedIds,
  requests,
  setShoots,
  signalChange,
  startHarness,
  type Harness,
  type PictureSeed,
} from './shoot-fixture';

let h: Harness;
let page: Page;

beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

const eight: PictureSeed[] = Array.from({ length: 8 }, (_, i) => ({ faces: 1, keywords: i < 3 ? ['Jubel'] : [] }));
const cell = (position: number) => page.locator('.cellx').nth(position);
// The columns as the page draws them: the cells of the first run's first row.
const drawnColumns = () =>
  page
    .locator('.lib-grid .grid-run')
    .first()
    .evaluate((run) => {
      const tops = [...run.querySelectorAll('.cellx')].map((c) => c.getBoundingClientRect().top);
      return tops.filter((top) => Math.abs(top - tops[0]!) < 1).length;
    });
const loupeName = () => page.locator('.loupe-bar .fname').textContent();

async function open(pictures: PictureSeed[] = eight, storage?: Record<string, string>) {
  await setShoots(h, [
    { name: 'Raster', pictures },
    { name: 'Sonst', pictures: [{ people: ['Mia'] }] },
  ]);
  page = await openShoot(h, 'Raster', storage);
  await cell(pictures.length - 1).waitFor();
}

// Records whether the page's handler took each key, for keys that must be left alone.
async function watchDefaults() {
  await page.evaluate(() => {
    const seen: [string, boolean][] = [];
    (window as unknown as { __keys: typeof seen }).__keys = seen;
    window.addEventListener('keydown', (e) => seen.push([e.key, e.defaultPrevented]));
  });
}
const keysSeen = () => page.evaluate(() => (window as unknown as { __keys: [string, boolean][] }).__keys);

describe('picking', () => {
  it('Ctrl-click on the current picture with nothing picked leaves nothing picked', async () => {
    await open();
    expect(await currentId(page)).toEqual([1]);
    await cell(0).click({ modifiers: ['Control'] });
    expect(await pickedIds(page)).toEqual([]);
    await cell(2).click({ modifiers: ['Control'] });
    expect(await pickedIds(page)).toEqual([1, 3]);
    expect(await page.locator('.kw-bar b').textContent()).toBe('2 Bilder ausgewählt');
    expect(await page.locator('.kw-bar .kw-chip').allTextContents()).toEqual(['Jubel✕']);
  });

  it('Shift-click before any other click picks from the first picture on', async () => {
    await open();
    await cell(3).click({ modifiers: ['Shift'] });
    expect(await pickedIds(page)).toEqual([1, 2, 3, 4]);
    expect(await currentId(page)).toEqual([4]);
    await cell(1).click({ modifiers: ['Shift'] });
    expect(await pickedIds(page)).toEqual([1, 2]);
  });

  it('a double click empties the picks and opens; with Ctrl it keeps the picks as they were', async () => {
    await open();
    await cell(0).click({ modifiers: ['Control'] });
    await cell(1).click({ modifiers: ['Control'] });
    expect(await pickedIds(page)).toEqual([1, 2]);
    await cell(5).dblclick({ modifiers: ['Control'] });
    expect(await loupeName()).toBe('IMG_0006.CR3');
    await page.locator('.loupe-bar button.ghost').click();
    expect(await pickedIds(page)).toEqual([1, 2]);

    await cell(6).dblclick();
    expect(await loupeName()).toBe('IMG_0007.CR3');
    await page.keyboard.press('g');
    expect(await pickedIds(page)).toEqual([]);
    expect(await currentId(page)).toEqual([7]);
  });

  it('gives a keyword to every pick through the selection bar, whose field has the keys', async () => {
    await open();
    await cell(3).click({ modifiers: ['Shift'] });
    await page.locator('.kw-bar .kw-input').waitFor();
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('kw-input');
    await h.control('DELETE', '/requests');
    await page.keyboard.type('Fans');
    await page.keyboard.press('Enter');
    await page.locator('.toast', { hasText: '„Fans“ für 4 Bilder' }).waitFor();
    expect(await page.locator('.lib-loupe').count()).toBe(0);
    const [sent] = await requests(h, 'POST', '/api/images/keywords');
    expect(JSON.parse(sent!.body!)).toEqual({ name: 'Fans', image_ids: [1, 2, 3, 4], state: 'manual' });
    await expect.poll(() => page.locator('.kw-bar .kw-chip').allTextContents()).toEqual(['Fans✕']);
  });
});

describe('keys', () => {
  it('no key acts on an empty list', async () => {
    await open([{ faces: 1 }, { faces: 1 }]);
    await page
      .locator('.cellx')
      .first()
      .click({ modifiers: ['Control'] });
    await page
      .locator('.cellx')
      .nth(1)
      .click({ modifiers: ['Control'] });
    await page.locator('.lib-filter .segmented button', { hasText: 'Mit Namen' }).click();
    await page.locator('.empty').waitFor();
    await watchDefaults();
    for (const key of ['Escape', 'Control+a', 'Enter', 'e', 'ArrowRight']) await page.keyboard.press(key);
    expect(await keysSeen()).toEqual([
      ['Escape', false],
      ['Control', false],
      ['a', false],
      ['Enter', false],
      ['e', false],
      ['ArrowRight', false],
    ]);
    expect(await page.locator('.lib-loupe').count()).toBe(0);
    await page.locator('.lib-filter .segmented button', { hasText: 'Alle' }).click();
    expect(await pickedIds(page)).toEqual([1, 2]);
  });

  it('moves by one and by a row, without wrapping, and picks all with Ctrl-a', async () => {
    await open(Array.from({ length: 23 }, () => ({ faces: 1 })));
    const columns = await drawnColumns();
    await page.keyboard.press('ArrowLeft');
    expect(await currentId(page)).toEqual([1]);
    await page.keyboard.press('ArrowDown');
    expect(await currentId(page)).toEqual([1 + columns]);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowUp');
    expect(await currentId(page)).toEqual([2]);
    await cell(22).click();
    await page.keyboard.press('ArrowRight');
    expect(await currentId(page)).toEqual([23]);
    await page.keyboard.press('Control+a');
    expect((await pickedIds(page)).length).toBe(23);
  });

  it.each([654, 660, 875])('steps a row by the columns drawn in a grid %i px wide', async (width) => {
    await open(Array.from({ length: 23 }, () => ({ faces: 1 })));
    await page.locator('.lib-grid').evaluate(async (g, w) => {
      g.style.flex = 'none';
      g.style.width = `${w}px`;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }, width);
    expect(await page.locator('.lib-grid').evaluate((g) => (g as HTMLElement).offsetWidth)).toBe(width);
    const columns = await drawnColumns();
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowDown');
    expect(await currentId(page)).toEqual([1 + 3 * columns]);
    await page.keyboard.press('ArrowUp');
    expect(await currentId(page)).toEqual([1 + 2 * columns]);
  });

  it('Escape with picks clears them, the second Escape leaves the loupe; the vertical arrows and Ctrl-a do nothing there', async () => {
    await open();
    await cell(1).click({ modifiers: ['Control'] });
    // the selection bar's field has the keys until a click elsewhere
    await page.keyboard.press('Enter');
    expect(await page.locator('.lib-loupe').count()).toBe(0);
    await page.locator('.keyhint').click();
    await page.keyboard.press('Enter');
    expect(await loupeName()).toBe('IMG_0002.CR3');
    await watchDefaults();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Control+a');
    expect(await loupeName()).toBe('IMG_0002.CR3');
    await page.keyboard.press('Escape');
    expect(await page.locator('.lib-loupe').count()).toBe(1);
    await page.keyboard.press('Escape');
    await page.locator('.lib-grid').waitFor();
    expect(await pickedIds(page)).toEqual([]);
    expect((await keysSeen()).filter(([k]) => k !== 'Control')).toEqual([
      ['ArrowDown', false],
      ['a', false],
      ['Escape', true],
      ['Escape', true],
    ]);
  });

  it('Enter on a focused button toggles the loupe and does not press the button', async () => {
    await open();
    await cell(3).dblclick();
    await page.getByRole('button', { name: '←' }).click();
    expect(await loupeName()).toBe('IMG_0003.CR3');
    await page.keyboard.press('Enter');
    await page.locator('.lib-grid').waitFor();
    expect(await currentId(page)).toEqual([3]);
    await page.locator('.lib-bottom button[title="Lupe (E)"]').click();
    await page.locator('.lib-bottom button[title="Raster (G)"]').focus();
    await page.keyboard.press('Enter');
    await page.locator('.lib-grid').waitFor();
    await page.keyboard.press('e');
    expect(await loupeName()).toBe('IMG_0003.CR3');
  });
});

describe('reloads', () => {
  it('lets the next picture take the place of a current one that left the list', async () => {
    const unnamed = Array.from({ length: 4 }, () => ({ faces: 1 }) as PictureSeed);
    await open(unnamed);
    await page.locator('.lib-filter .segmented button', { hasText: 'Ohne Namen' }).click();
    await cell(1).click();
    const rename = async (ids: number[]) => {
      await setShoots(h, [
        { name: 'Raster', pictures: unnamed.map((p, i) => (ids.includes(i + 1) ? { people: ['Mia'] } : p)) },
        { name: 'Sonst', pictures: [{ people: ['Mia'] }] },
      ]);
      await signalChange(h);
    };
    await rename([2]);
    await expect.poll(() => cellIds(page)).toEqual([1, 3, 4]);
    expect(await currentId(page)).toEqual([3]);

    await cell(2).click();
    await rename([2, 4]);
    await expect.poll(() => cellIds(page)).toEqual([1, 3]);
    expect(await currentId(page)).toEqual([3]);
    await page.keyboard.press('ArrowLeft');
    expect(await currentId(page)).toEqual([1]);
  });
});

describe('loupe', () => {
  it('shows the preview, its failure text, and changes keywords of the one picture', async () => {
    await open();
    await h.control('POST', '/fail', { method: 'GET', path: '/api/images/2/preview', status: 500 });
    await cell(0).dblclick();
    const img = page.locator('.stage img');
    await expect.poll(() => img.evaluate((el) => getComputedStyle(el).opacity)).toBe('1');
    await page.getByRole('button', { name: '→' }).click();
    await page.locator('.stage-loading', { hasText: 'Vorschau nicht möglich (Protokoll in den Einstellungen)' }).waitFor();
    expect(await img.evaluate((el) => getComputedStyle(el).opacity)).toBe('0.35');
    await page.getByRole('button', { name: '←' }).click();
    expect(await page.getByRole('button', { name: '←' }).isDisabled()).toBe(true);
    await h.control('DELETE', '/fail');

    await h.control('DELETE', '/requests');
    await page.getByRole('button', { name: 'Jubel entfernen' }).click();
    await page.locator('.loupe-bar .kw-input').fill('Maskottchen');
    await page.locator('.loupe-bar .kw-input').press('Enter');
    await page.locator('.toast', { hasText: '„Maskottchen“ für 1 Bild' }).waitFor();
    const sent = (await requests(h, 'POST', '/api/images/keywords')).map((r) => JSON.parse(r.body!));
    expect(sent).toEqual([
      { name: 'Jubel', image_ids: [1], state: 'remove' },
      { name: 'Maskottchen', image_ids: [1], state: 'manual' },
    ]);
    await expect.poll(() => page.locator('.loupe-bar .kw-chip').allTextContents()).toEqual(['Maskottchen✕']);
  });
});

describe('thumbnail size', () => {
  it('stores every value of the slider and starts with the stored one', async () => {
    await open(eight, { 'fotivela.cell': '300' });
    const slider = page.locator('.lib-size input[type="range"]');
    expect(await slider.inputValue()).toBe('300');
    await page.evaluate(() => {
      const written: string[] = [];
      (window as unknown as { __written: string[] }).__written = written;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key: string, value: string) {
        if (key === 'fotivela.cell') written.push(value);
        setItem.call(this, key, value);
      };
    });
    await slider.focus();
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowRight');
    const box = (await slider.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.8, box.y + box.height / 2, { steps: 6 });
    await page.mouse.up();
    const written = await page.evaluate(() => (window as unknown as { __written: string[] }).__written);
    expect(written.slice(0, 3)).toEqual(['301', '302', '303']);
    expect(written.length).toBeGreaterThan(5);
    const last = written[written.length - 1]!;
    expect(await page.locator('.lib').evaluate((el) => el.style.getPropertyValue('--cell'))).toBe(`${last}px`);
    expect(await page.evaluate(() => localStorage.getItem('fotivela.cell'))).toBe(last);
  });
});

describe('a long shoot', () => {
  it('fetches thumbnails only near the view and draws far cells once they come near', async () => {
    const many = Array.from({ length: 600 }, () => ({ faces: 1 }) as PictureSeed);
    await h.control('DELETE', '/requests');
    await open(many);
    const last = page.locator('#t-600');
    expect(await last.locator('img').count()).toBe(0);
    expect(await last.evaluate((el) => getComputedStyle(el).contentVisibility)).toBe('hidden');
    await page.locator('#t-5 img').evaluate((img) => (img as HTMLImageElement).decode());
    const thumbs = async () => (await requests(h, 'GET', '/api/images/')).filter((r) => r.path.endsWith('/thumb')).map((r) => r.path);
    expect(await thumbs()).not.toContain('/api/images/600/thumb');
    expect((await thumbs()).length).toBeLessThan(200);

    await page.locator('.lib-grid').evaluate((g) => g.scrollTo(0, g.scrollHeight));
    await last.locator('img').waitFor();
    expect(await last.evaluate((el) => getComputedStyle(el).contentVisibility)).toBe('visible');
    await expect.poll(thumbs).toContain('/api/images/600/thumb');
    expect(await last.locator('.cell-n').textContent()).toBe('600');
  });
});

describe('a shoot of thousands of pictures', () => {
  const thousands = Array.from({ length: 4000 }, (_, i) => ({ faces: 1, keywords: i % 2 === 0 ? ['Jubel'] : [] }) as PictureSeed);

  async function openThousands() {
    await setShoots(h, [{ name: 'Raster', pictures: thousands }]);
    page = await openShoot(h, 'Raster');
    await page.locator('#t-1 .cell-n').waitFor();
  }

  const grid = () => page.locator('.lib-grid');
  const scrollTo = (where: 'top' | 'bottom') =>
    grid().evaluate((g, w) => {
      g.scrollTo(0, w === 'top' ? 0 : g.scrollHeight);
      return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }, where);
  // The current cell: its id, its number as drawn, and whether the grid shows all of it.
  const currentCell = () =>
    page.locator('.cellx.sel').evaluate((cell) => {
      const box = cell.getBoundingClientRect();
      const view = cell.closest('.lib-grid')!.getBoundingClientRect();
      return {
        id: Number(cell.id.slice(2)),
        shown: cell.querySelector('.cell-n')?.textContent ?? null,
        inView: box.top >= view.top - 1 && box.bottom <= view.bottom + 1 && box.height > 0,
      };
    });

  it('keeps the current cell drawn and scrolled into view while the keys step across far rows', async () => {
    await openThousands();
    const columns = await drawnColumns();
    let expected = 1;
    for (let round = 0; round < 4; round++) {
      for (let i = 0; i < 15; i++) await page.keyboard.press('ArrowDown');
      expected += 15 * columns;
      await expect.poll(currentCell).toEqual({ id: expected, shown: String(expected), inView: true });
    }
    await page.keyboard.press('ArrowRight');
    await expect.poll(currentCell).toEqual({ id: expected + 1, shown: String(expected + 1), inView: true });

    // Scrolled far away by hand, the current cell is still there; the next key brings it back.
    await scrollTo('bottom');
    await page.locator('#t-4000 .cell-n').waitFor();
    expect(await page.locator(`#t-${expected + 1}.sel .cell-n`).textContent()).toBe(String(expected + 1));
    await page.keyboard.press('ArrowLeft');
    await expect.poll(currentCell).toEqual({ id: expected, shown: String(expected), inView: true });
    for (let i = 0; i < 70; i++) await page.keyboard.press('ArrowUp');
    await expect.poll(currentCell).toEqual({ id: 1, shown: '1', inView: true });
  });

  it('draws only the cells near the view, whatever was scrolled, and draws them again on the way back', async () => {
    await openThousands();
    const drawn = () => page.locator('.cellx .cell-n').count();
    const scrollBy = (px: number) =>
      grid().evaluate((g, by) => {
        g.scrollBy(0, by);
        return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      }, px);
    // in ten jumps through all the rows: each brings other runs near
    const height = await grid().evaluate((g) => g.scrollHeight);
    for (let i = 0; i < 10; i++) await scrollBy(Math.ceil(height / 10));
    await page.locator('#t-4000 .cell-n').waitFor();
    expect(await drawn()).toBeLessThan(700);
    expect(await page.locator('.cellx').count()).toBeLessThan(1500);
    expect(await page.locator('#t-300').count()).toBe(0);
    // the current cell stays, drawn, among the boxes of its run
    expect(await page.locator('#t-1.sel .cell-n').textContent()).toBe('1');
    expect(await page.locator('#t-2 .cell-n').count()).toBe(0);

    await scrollTo('top');
    expect(await page.locator('#t-2 .cell-n').textContent()).toBe('2');
    expect(await page.locator('#t-4000').count()).toBe(0);
    expect(await drawn()).toBeLessThan(700);
  });

  it('has the cells in view drawn as soon as a scroll has been handled, short steps and jumps alike', async () => {
    await openThousands();
    // Registered after the grid's own handler, so it sees what that handler left in the page.
    await grid().evaluate((g) => {
      const seen: { inView: number; undrawn: number }[] = [];
      (window as unknown as { seen: typeof seen }).seen = seen;
      g.addEventListener('scroll', () => {
        const view = g.getBoundingClientRect();
        const inView = [...g.querySelectorAll('.cellx')].filter((cell) => {
          const box = cell.getBoundingClientRect();
          return box.bottom > view.top && box.top < view.bottom;
        });
        seen.push({ inView: inView.length, undrawn: inView.filter((cell) => cell.querySelector('.cell-n') === null).length });
      });
    });
    for (const by of [800, 800, 2500, 6000, 12000, 30000, -5000, -800, -40000]) {
      await grid().evaluate((g, px) => {
        g.scrollBy(0, px);
        return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      }, by);
    }
    const seen = await page.evaluate(() => (window as unknown as { seen: { inView: number; undrawn: number }[] }).seen);
    expect(seen.length).toBeGreaterThanOrEqual(9);
    expect(seen.filter((s) => s.inView === 0 || s.undrawn > 0)).toEqual([]);
  });

  it('steps into a run that was far from the view, and opens the grid again at a far current cell', async () => {
    await openThousands();
    const columns = await drawnColumns();
    // the last cell of the first row of a hundred or so: the next row is another run
    const runEnd = columns * Math.ceil(100 / columns);
    for (let i = 1; i < runEnd; i++) await page.keyboard.press('ArrowRight');
    await expect.poll(currentCell).toEqual({ id: runEnd, shown: String(runEnd), inView: true });
    await scrollTo('bottom');
    await page.locator('#t-4000 .cell-n').waitFor();
    await page.keyboard.press('ArrowDown');
    await expect.poll(currentCell).toEqual({ id: runEnd + columns, shown: String(runEnd + columns), inView: true });

    for (let i = 0; i < 100; i++) await page.keyboard.press('ArrowDown');
    const far = runEnd + 101 * columns;
    await expect.poll(currentCell).toEqual({ id: far, shown: String(far), inView: true });
    await page.keyboard.press('Enter');
    expect(await loupeName()).toBe(`IMG_${String(far).padStart(4, '0')}.CR3`);
    await page.keyboard.press('g');
    await expect.poll(currentCell).toEqual({ id: far, shown: String(far), inView: true });
    await page.keyboard.press('ArrowRight');
    await expect.poll(currentCell).toEqual({ id: far + 1, shown: String(far + 1), inView: true });
  });

  it('keeps the picks on cells that are drawn again after scrolling and after a new cell size', async () => {
    await openThousands();
    await page.locator('#t-2').click({ modifiers: ['Control'] });
    await page.locator('#t-4').click({ modifiers: ['Control'] });
    expect(await pickedIds(page)).toEqual([1, 2, 4]);
    await scrollTo('bottom');
    await page.locator('#t-3999').click({ modifiers: ['Control'] });
    expect(await page.locator('.kw-bar b').textContent()).toBe('4 Bilder ausgewählt');
    await scrollTo('top');
    await page.locator('#t-4 .cell-check').waitFor();
    expect(await pickedIds(page)).toEqual(expect.arrayContaining([1, 2, 4]));
    expect(await page.locator('#t-3.picked').count()).toBe(0);

    const slider = page.locator('.lib-size input[type="range"]');
    await slider.fill('140');
    await page.locator('#t-2.picked .cell-check').waitFor();
    expect(await page.locator('#t-1.picked .cell-check').textContent()).toBe('✓');
    await scrollTo('bottom');
    expect(await page.locator('#t-3999.picked .cell-check').textContent()).toBe('✓');
    expect(await page.locator('.kw-bar b').textContent()).toBe('4 Bilder ausgewählt');
    // the selection bar's keyword field took the keys; a click outside gives them back
    await page.locator('.keyhint').click();
    await page.keyboard.press('Escape');
    expect(await page.locator('.cellx.picked').count()).toBe(0);
  });
});
