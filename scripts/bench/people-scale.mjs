/* global window, document */
// The known persons at a club's size, in headless Chromium against the demo backend: the people
// page with 2,000 and 5,000 persons (first card after the persons' answer and after the click,
// the longest task until the page is quiet, the elements and picture requests it makes), and
// typing a name into a group's field of "Wer ist das?" with 2,000 and 10,000 known persons
// (BENCH_TYPING_PERSONS; the longest task per key, with the name list holding every person). One warm-up, then BENCH_RUNS runs (default 3); a run whose renderer dies or
// that does not end within twice BENCH_CAP_S seconds (default 30) counts as failed.
// BENCH_PROFILE=<folder> records a CPU profile of one more run of each. BENCH_RASTER_AVATARS=1
// answers every avatar with a small PNG instead of the demo's SVG (an SVG picture is a document
// that the page's main thread lays out; a JPEG of the real backend is decoded off it), to tell
// the page's own work from the demo's pictures. Each run is paired with the same run on a demo of
// BENCH_FLOOR_PERSONS persons (default 60, the first cards' worth), whose median is the floor
// printed beside each figure: what the page costs at all on the machine as loaded.
import { figureLine, median } from './lib/figures.mjs';
import { launch, loadText, newPage, profiled, series, startDemo } from './lib/chromium.mjs';

const sizes = (process.env.BENCH_PERSONS ?? '2000,5000').split(',').filter(Boolean).map(Number);
const typingSizes = (process.env.BENCH_TYPING_PERSONS ?? '2000,10000').split(',').map(Number);
// The floor: the same page with as many persons as its first cards, run in turn with each size.
const floorSize = Number(process.env.BENCH_FLOOR_PERSONS ?? 60);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const capMs = 1000 * Number(process.env.BENCH_CAP_S ?? 30);
const typed = 'Noah Meie';
const targets = { firstCard: 300, longest: 100, key: 50 };

// Rejects when the page's renderer dies or `ms` pass first.
function bounded(page, work, ms, what) {
  let timer;
  const crash = new Promise((_, reject) => page.once('crash', () => reject(new Error('the renderer died'))));
  const late = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error(`${what} not within ${ms / 1000} s`)), ms)));
  return Promise.race([work, crash, late]).finally(() => clearTimeout(timer));
}

// One run at the size and one at the floor, in turns first, so that neither always follows the
// other's page; answers the size's figures with the floor's as `floor`.
async function paired(i, atSize, atFloor) {
  if (i % 2 === 0) {
    const floorFigures = await atFloor();
    return { ...(await atSize()), floor: floorFigures };
  }
  const sizeFigures = await atSize();
  return { ...sizeFigures, floor: await atFloor() };
}

const pixel = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');

async function peoplePage(browser, url, name) {
  const page = await newPage(browser);
  if (process.env.BENCH_RASTER_AVATARS) await page.route(/\/api\/persons\/\d+\/face/, (route) => route.fulfill({ contentType: 'image/png', body: pixel }));
  try {
    await page.goto(`${url}/`);
    await page.locator('.shoot-card').first().waitFor();
    const measure = () => page.evaluate(async (cap) => {
      const bench = window.__bench;
      const painted = bench.paintedOnce('.person-card');
      const button = [...document.querySelectorAll('.sidebar nav button')].find((b) => b.textContent.includes('Personen'));
      const t0 = performance.now();
      button.click();
      const at = await painted;
      const quiet = await bench.settled(1000, cap);
      const answer = performance
        .getEntriesByType('resource')
        .filter((e) => e.name.endsWith('/api/persons'))
        .at(-1);
      return {
        afterAnswer: at - answer.responseEnd,
        afterClick: at - t0,
        quiet: quiet - t0,
        longest: bench.longest(t0),
        longCount: bench.longCount(t0),
        elements: document.querySelector('.page.people').querySelectorAll('*').length,
        cards: document.querySelectorAll('.person-card').length,
        avatarRequests: performance.getEntriesByType('resource').filter((e) => /\/api\/persons\/\d+\/face/.test(e.name)).length,
      };
    }, capMs);
    return await profiled(page, `people-${name}`, () => bounded(page, measure(), capMs * 2, 'the first card'));
  } finally {
    await page.close().catch(() => undefined);
  }
}

// Types into the first group's field of the shoot's "Wer ist das?", key by key, each key after
// the page is quiet again; answers the longest task of each key.
async function typing(browser, url) {
  const page = await newPage(browser);
  try {
    await page.goto(`${url}/`);
    await page.locator('.shoot-card', { hasText: 'Hallenturnier Baden' }).click();
    await page.locator('.lib .cellx').first().waitFor();
    await page.locator('.lib-actions button', { hasText: 'Wer ist das?' }).click();
    const field = page.locator('.who-card input').first();
    await field.waitFor();
    await page.evaluate(() => window.__bench.settled(500, 30000));
    await field.focus();
    // The time of each key as the page got it, to the frame drawn after it.
    await page.evaluate(() => document.addEventListener('keydown', (e) => (window.__bench.keyAt = e.timeStamp), true));
    const keys = async () => {
      const perKey = [];
      for (const key of typed) {
        const mark = await page.evaluate(() => performance.now());
        await page.keyboard.press(key === ' ' ? 'Space' : key);
        perKey.push(
          await page.evaluate(async (from) => {
            const painted = await window.__bench.afterPaint();
            const toPaint = painted - window.__bench.keyAt;
            await window.__bench.settled(300, 20000);
            return { longest: window.__bench.longest(from), count: window.__bench.longCount(from), toPaint };
          }, mark),
        );
      }
      return perKey;
    };
    const perKey = await profiled(page, 'typing', () => bounded(page, keys(), capMs * 2, 'the typing'));
    return {
      toPaint: Math.max(...perKey.map((k) => k.toPaint)),
      longest: Math.max(...perKey.map((k) => k.longest)),
      longCount: perKey.reduce((n, k) => n + k.count, 0),
      options: await page.evaluate(() => document.querySelectorAll('datalist option').length),
    };
  } finally {
    await page.close().catch(() => undefined);
  }
}

const browser = await launch();
try {
  const avatars = process.env.BENCH_RASTER_AVATARS ? 'avatars as PNG' : "the demo's SVG avatars";
  console.log(`known persons at a club's size, headless Chromium, frame pacing off, ${avatars}; ${runs} runs after one warm-up (${loadText()})`);
  for (const size of sizes) {
    const backend = await startDemo();
    const floor = await startDemo();
    try {
      await backend.control('/seed/persons', { count: size });
      await floor.control('/seed/persons', { count: floorSize });
      const name = String(size);
      const profile = process.env.BENCH_PROFILE;
      delete process.env.BENCH_PROFILE;
      const { figures, failures } = await series(runs, (i) =>
        paired(i, () => peoplePage(browser, backend.url, name), () => peoplePage(browser, floor.url, `${floorSize}`)),
      );
      if (profile) process.env.BENCH_PROFILE = profile;
      const of = (pick) => figures.map(pick);
      const floorNote = (pick, unit) => (figures.length === 0 ? '' : `floor ${floorSize} persons ${median(of((r) => pick(r.floor))).toFixed(0)} ${unit}`);
      console.log(
        figureLine(`people ${size} persons first card after the persons' answer`, of((r) => r.afterAnswer), 'ms', {
          target: targets.firstCard,
          failures,
          note: floorNote((r) => r.afterAnswer, 'ms'),
        }),
      );
      console.log(figureLine(`people ${size} persons first card after the click`, of((r) => r.afterClick), 'ms', { failures, note: floorNote((r) => r.afterClick, 'ms') }));
      console.log(
        figureLine(`people ${size} persons longest task until quiet`, of((r) => r.longest), 'ms', {
          target: targets.longest,
          failures,
          note: `long tasks ${of((r) => r.longCount).join('/')}; quiet after ${of((r) => (r.quiet / 1000).toFixed(1)).join('/')} s; ${floorNote((r) => r.longest, 'ms')}`,
        }),
      );
      console.log(
        figureLine(`people ${size} persons elements on the page`, of((r) => r.elements), 'elements', {
          failures,
          note: `${of((r) => r.cards)[0] ?? '–'} cards, ${of((r) => r.avatarRequests)[0] ?? '–'} avatar requests`,
        }),
      );
      if (profile) await peoplePage(browser, backend.url, name).catch((err) => console.log(`  profile run failed: ${err.message}`));
    } finally {
      await backend.close();
      await floor.close();
    }
  }
  for (const size of typingSizes) {
    const backend = await startDemo();
    const floor = await startDemo();
    try {
      await backend.control('/seed/persons', { count: size });
      await floor.control('/seed/persons', { count: floorSize });
      const profile = process.env.BENCH_PROFILE;
      delete process.env.BENCH_PROFILE;
      const { figures, failures } = await series(runs, (i) =>
        paired(i, () => typing(browser, backend.url), () => typing(browser, floor.url)),
      );
      if (profile) process.env.BENCH_PROFILE = profile;
      const floorNote = figures.length === 0 ? '' : `; floor ${floorSize} persons ${median(figures.map((r) => r.floor.longest)).toFixed(0)} ms`;
      console.log(
        figureLine(`typing ${typed.length} keys into a group's field with ${size} persons, longest task`, figures.map((r) => r.longest), 'ms', {
          target: targets.key,
          failures,
          note: `long tasks ${figures.map((r) => r.longCount).join('/')}; ${figures[0]?.options ?? '–'} options in the page's name lists${floorNote}`,
        }),
      );
      console.log(
        figureLine(`typing ${typed.length} keys into a group's field with ${size} persons, slowest key to its next frame`, figures.map((r) => r.toPaint), 'ms', {
          target: 16.7,
          failures,
          note: figures.length === 0 ? '' : `floor ${floorSize} persons ${median(figures.map((r) => r.floor.toPaint)).toFixed(0)} ms`,
        }),
      );
      if (profile) await typing(browser, backend.url).catch((err) => console.log(`  profile run failed: ${err.message}`));
    } finally {
      await backend.close();
      await floor.close();
    }
  }
} finally {
  await browser.close();
}
