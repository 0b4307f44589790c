/* global window, document */
// The keyword panel with a large catalog (default 10,000 keywords) in headless Chromium against
// the demo backend: from the click on "Stichwörter" to the first rows painted, from the list's
// answer to them, the longest task until the panel is quiet, the elements it holds, and the
// longest task while it is scrolled through. Each run opens the panel twice in turns: with its
// rows drawn near the view, and with every row drawn at once (as the page does in a web view
// without ResizeObserver, and as the panel did before it drew only the rows near the view).
// Then the grid's selection bar, whose field completes from every keyword name: the longest
// task from the pick that shows the bar until it is drawn, and per key typed into its field.
// Each figure is paired with the same page against a demo backend of only `floorCount`
// keywords (no more rows than the panel draws at once), the floor of a loaded machine.
// One warm-up, then BENCH_RUNS runs (default 3); BENCH_PROFILE=<folder> profiles one more.
import { figureLine, median } from './lib/figures.mjs';
import { launch, loadText, newPage, profiled, series, startDemo } from './lib/chromium.mjs';

const count = Number(process.env.BENCH_KEYWORDS ?? 10000);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const capMs = 1000 * Number(process.env.BENCH_CAP_S ?? 30);
const targets = { open: 300, longest: 100, key: 50 };
const shootName = 'Hallenturnier Baden';
const scrollSteps = 10;
const scrollPx = 3000;
const typed = 'Jubel H';
const floorCount = 20;

async function openShootPage(browser, url) {
  const page = await newPage(browser);
  await page.goto(`${url}/`);
  await page.locator('.shoot-card', { hasText: shootName }).click();
  await page.locator('.lib .cellx').first().waitFor();
  await page.evaluate(() => window.__bench.settled(500, 30000));
  return page;
}

// Opens the panel and answers its figures; `allAtOnce` takes ResizeObserver away first (the
// grid, which needs it, goes when the panel opens).
const openPanel = (page, allAtOnce) =>
  page.evaluate(
    async ({ cap, allAtOnce }) => {
      if (allAtOnce) delete window.ResizeObserver;
      const bench = window.__bench;
      const painted = bench.paintedOnce('.kw-row');
      const button = [...document.querySelectorAll('.lib-actions button')].find((b) => b.textContent.includes('Stichwörter'));
      const t0 = performance.now();
      button.click();
      const at = await painted;
      const quiet = await bench.settled(1000, cap);
      const answer = performance
        .getEntriesByType('resource')
        .filter((e) => /\/api\/shoots\/\d+\/keywords$/.test(e.name))
        .at(-1);
      return {
        afterClick: at - t0,
        afterAnswer: at - answer.responseEnd,
        server: answer.responseStart - answer.requestStart,
        requested: answer.startTime - t0,
        quiet: quiet - t0,
        longest: bench.longest(t0),
        longCount: bench.longCount(t0),
        elements: document.querySelector('.kw-panel').querySelectorAll('*').length,
        rows: document.querySelectorAll('.kw-row').length,
        bytes: answer.encodedBodySize,
      };
    },
    { cap: capMs, allAtOnce },
  );

// Scrolls the panel by `px` `steps` times, each until drawn, then to its very end: the longest
// task meanwhile, the slowest step, and whether the last keyword's row was drawn at the end.
const scrollThrough = (page) =>
  page.evaluate(
    async ({ steps, px }) => {
      const bench = window.__bench;
      const box = document.querySelector('.lib-who');
      const t0 = performance.now();
      let slowest = 0;
      for (let i = 0; i <= steps; i++) {
        const s = performance.now();
        if (i === steps) box.scrollTop = box.scrollHeight;
        else box.scrollBy(0, px);
        await bench.afterPaint();
        slowest = Math.max(slowest, performance.now() - s);
      }
      await bench.settled(300, 10000);
      const rows = [...document.querySelectorAll('.kw-row')];
      const last = rows.at(-1)?.getBoundingClientRect();
      const view = box.getBoundingClientRect();
      return { longest: bench.longest(t0), slowest, lastShown: last !== undefined && last.bottom <= view.bottom + 1 && last.bottom > view.top, rows: rows.length };
    },
    { steps: scrollSteps, px: scrollPx },
  );

// Picks two pictures (the selection bar appears with its field, which takes the focus), then
// types into the field key by key, each until the page is quiet again.
async function typeIntoBar(page) {
  const cells = page.locator('.lib .cellx');
  await cells.nth(0).click();
  await page.evaluate(() => window.__bench.settled(300, 10000));
  const t0 = await page.evaluate(() => performance.now());
  await cells.nth(1).click({ modifiers: ['Control'] });
  await page.locator('.kw-bar .kw-input').waitFor();
  const bar = await page.evaluate(async (from) => {
    const bench = window.__bench;
    const at = await bench.afterPaint();
    await bench.settled(300, 10000);
    const longest = bench.longest(from);
    // The completion list fills over further tasks; the keys are typed once it holds every name.
    const options = () => document.querySelectorAll('#kw-names option').length;
    for (let n = -1; n !== options(); ) {
      n = options();
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
    return { shown: at - from, longest, options: options(), filled: performance.now() - 300 - from };
  }, t0);
  const keys = [];
  for (const key of typed) {
    const t0 = await page.evaluate(() => performance.now());
    await page.keyboard.press(key === ' ' ? 'Space' : key);
    keys.push(await page.evaluate((from) => window.__bench.settled(200, 10000).then(() => window.__bench.longest(from)), t0));
  }
  return { bar, keys };
}

async function once(browser, url, floorUrl) {
  const result = {};
  for (const [name, at, allAtOnce] of [
    ['near', url, false],
    ['whole', url, true],
    ['floor', floorUrl, false],
  ]) {
    const page = await openShootPage(browser, at);
    try {
      const opened = await openPanel(page, allAtOnce);
      result[name] = { ...opened, scrolled: await scrollThrough(page) };
    } finally {
      await page.close().catch(() => undefined);
    }
  }
  for (const [name, at] of [
    ['typing', url],
    ['floorTyping', floorUrl],
  ]) {
    const page = await openShootPage(browser, at);
    try {
      result[name] = await typeIntoBar(page);
    } finally {
      await page.close().catch(() => undefined);
    }
  }
  return result;
}

async function profileOnce(browser, url) {
  for (const [name, work] of [
    [`keywords-${count}`, (page) => openPanel(page, false).then(() => scrollThrough(page))],
    [`keywords-${count}-bar`, typeIntoBar],
  ]) {
    const page = await openShootPage(browser, url);
    try {
      await profiled(page, name, () => work(page));
    } finally {
      await page.close().catch(() => undefined);
    }
  }
}

const backend = await startDemo();
const floor = await startDemo();
const browser = await launch();
try {
  await backend.control('/seed/keywords', { count });
  await floor.control('/seed/keywords', { count: floorCount });
  console.log(
    `keyword panel with ${count} keywords, headless Chromium, frame pacing off; ${runs} runs after one warm-up, rows near the view and every row at once in turns (${loadText()})`,
  );
  const { figures, failures } = await series(runs, () => once(browser, backend.url, floor.url));
  const near = (pick) => figures.map((r) => pick(r.near));
  const whole = (pick) => figures.map((r) => pick(r.whole));
  const floorOf = (pick) => figures.map((r) => pick(r.floor));
  // "; every row at once 6412 ms, ratio 0.01×"
  const against = (pick, unit, digits = 0) => {
    const a = near(pick);
    const b = whole(pick);
    if (b.length === 0) return '';
    const ratio = median(b) > 0 ? `, ratio ${(median(a) / median(b)).toFixed(2)}×` : '';
    return `every row at once ${median(b).toFixed(digits)} ${unit}${ratio}; ${floorCount} keywords ${median(floorOf(pick)).toFixed(digits)} ${unit}`;
  };
  const line = (name, pick, unit, { target, note = '' } = {}) =>
    console.log(figureLine(`keywords ${count} ${name}`, near(pick), unit, { target, failures, note: [against(pick, unit), note].filter((t) => t !== '').join('; ') }));

  line('panel open, click to first rows', (r) => r.afterClick, 'ms', { target: targets.open });
  line("panel first rows after the list's answer", (r) => r.afterAnswer, 'ms', {
    note: `asked ${near((r) => r.requested.toFixed(0)).join('/')} ms after the click; the demo answered in ${near((r) => r.server.toFixed(0)).join('/')} ms, ${((near((r) => r.bytes)[0] ?? 0) / 1024).toFixed(0)} KiB`,
  });
  line('panel longest task until quiet', (r) => r.longest, 'ms', {
    target: targets.longest,
    note: `long tasks ${near((r) => r.longCount).join('/')}; quiet after ${near((r) => (r.quiet / 1000).toFixed(1)).join('/')} s; 0: none of 50 ms or more`,
  });
  line('panel elements', (r) => r.elements, 'elements', { note: `${near((r) => r.rows)[0] ?? '–'} rows drawn` });
  line(`panel longest task while scrolling ${scrollSteps} × ${scrollPx} px and to the end`, (r) => r.scrolled.longest, 'ms', {
    target: targets.longest,
    note: `slowest step to its frame ${near((r) => r.scrolled.slowest.toFixed(0)).join('/')} ms; last row drawn at the end: ${near((r) => (r.scrolled.lastShown ? 'yes' : 'NO')).join('/')}`,
  });
  const typing = figures.map((r) => r.typing);
  const floorTyping = figures.map((r) => r.floorTyping);
  const floorNote = (pick) => (floorTyping.length === 0 ? '' : `${floorCount} keywords ${median(floorTyping.map(pick)).toFixed(0)} ms; `);
  console.log(
    figureLine(`keywords ${count} selection bar shown, longest task`, typing.map((t) => t.bar.longest), 'ms', {
      target: targets.longest,
      failures,
      note: `${floorNote((t) => t.bar.longest)}shown after ${typing.map((t) => t.bar.shown.toFixed(0)).join('/')} ms; all ${typing[0]?.bar.options ?? '–'} names to complete from after ${typing.map((t) => t.bar.filled.toFixed(0)).join('/')} ms; 0: none of 50 ms or more`,
    }),
  );
  console.log(
    figureLine(`keywords ${count} selection bar, longest task per key (${typed.length} keys)`, typing.map((t) => Math.max(...t.keys)), 'ms', {
      target: targets.key,
      failures,
      note: `${floorNote((t) => Math.max(...t.keys))}per key ${typing[0]?.keys.map((k) => k.toFixed(0)).join('/') ?? '–'} (first run); 0: none of 50 ms or more`,
    }),
  );
  if (process.env.BENCH_PROFILE) await profileOnce(browser, backend.url);
} finally {
  await browser.close();
  await backend.close();
  await floor.close();
}
