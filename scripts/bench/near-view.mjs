/* global window, document */
// The four long lists drawn near the view, each scrolled end to end screen by screen in headless
// Chromium against the demo backend: the people page's persons, the keyword panel's keywords,
// the groups of "Wer ist das?" and the shoot grid's pictures, at 100 / 2,000 / 10,000 / 20,000
// items (BENCH_SIZES). Per list and size: the most elements the page held at any step, the
// renderer's memory after a garbage collection (the largest PSS of its processes, and of it the
// script heap in use, read at the start, at the end and every BENCH_MEMORY_EVERY steps), the
// longest task while scrolling and the median time of a step, from the scroll to its frame
// drawn. BENCH_PROFILE=<folder> records each scroll's CPU profile and timeline. One warm-up (the smallest list), then BENCH_RUNS runs
// (default 3) of every size in turns (the order reversed every other run), medians with min–max; the 100-item list is
// the floor printed beside each figure. BENCH_LISTS picks the lists (default all four).
// Every picture (avatars, crops, thumbnails) is answered with a one-pixel PNG in place of the
// demo's SVG documents, which the page's renderer parses, lays out and keeps one by one (the real
// backend's JPEGs are decoded off the main thread): the lists' own cost. BENCH_SVG=1 keeps the
// demo's pictures.
import { readFileSync } from 'node:fs';
import { figureLine, median } from './lib/figures.mjs';
import { launch, loadText, newPage, profiled, startDemo } from './lib/chromium.mjs';

const sizes = (process.env.BENCH_SIZES ?? '100,2000,10000,20000').split(',').map(Number);
const runs = Number(process.env.BENCH_RUNS ?? 3);
// Bounds of the work, not of the list: opening the page until its list shows, and each step
// (a scroll until its frame is drawn, a memory reading), so that a longer list has the time of
// its steps.
const openCapMs = 1000 * Number(process.env.BENCH_CAP_S ?? 120);
const stepCapMs = 1000 * Number(process.env.BENCH_STEP_CAP_S ?? 30);
const memoryEvery = Number(process.env.BENCH_MEMORY_EVERY ?? 100);
const floorSize = sizes[0];
const targets = { nodes: 2, memoryMiB: 64, longest: 100, step: 1.2 };
const pixel = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
const pictures = /\/api\/(persons\/\d+\/face|faces\/\d+\/crop|images\/\d+\/thumb)/;

const openShoot = async (page, url, name) => {
  await page.goto(`${url}/`);
  await page.locator('.shoot-card', { hasText: name }).first().click();
  await page.locator('.lib .cellx').first().waitFor();
};
const openPanel = async (page, label, item) => {
  await page.locator('.lib-actions button', { hasText: label }).click();
  await page.locator(item).first().waitFor();
};

// Each list: how its demo is seeded, how its page is opened, and the element that scrolls it.
const lists = {
  people: {
    seed: (demo, n) => demo.control('/seed/persons', { count: n }),
    open: async (page, url) => {
      await page.goto(`${url}/`);
      await page.locator('.sidebar nav button', { hasText: 'Personen' }).click();
      await page.locator('.person-card').first().waitFor();
    },
    scroller: '.page.people',
  },
  keywords: {
    seed: (demo, n) => demo.control('/seed/keywords', { count: n }),
    open: async (page, url) => {
      await openShoot(page, url, 'Hallenturnier Baden');
      await openPanel(page, 'Stichwörter', '.kw-row');
    },
    scroller: '.lib-who',
  },
  groups: {
    seed: (demo, n) => demo.control('/seed/many-groups', { groups: n }),
    open: async (page, url, n) => {
      await openShoot(page, url, `Viele Gruppen (${n})`);
      await openPanel(page, 'Wer ist das?', '.who-card');
    },
    scroller: '.lib-who',
  },
  grid: {
    seed: (demo, n) => demo.control('/seed/big-shoot', { count: n }),
    open: (page, url, n) => openShoot(page, url, `Grosser Shoot (${n} Bilder)`),
    scroller: '.lib-grid',
  },
};
const chosen = (process.env.BENCH_LISTS ?? Object.keys(lists).join(',')).split(',');

// The largest PSS among the browser's renderer processes, in MiB: the page's own renderer,
// as only one page is open at a time.
async function rendererPssMiB(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let most = 0;
  for (const p of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      const kib = Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${p.id}/smaps_rollup`, 'utf8'))?.[1] ?? 0);
      most = Math.max(most, kib / 1024);
    } catch {
      // a process that ended meanwhile
    }
  }
  return most;
}

// The page's memory after a full garbage collection, so that what is read is what the page still
// holds and not what the collector has not reached yet: the renderer's PSS and, of it, the
// script heap in use (the records and closures the page keeps; the rest is the browser's own:
// images, layout, the memory cache). The probes' buffer of resource timings (one entry per
// picture fetched, about 1 KiB each, which a page holds only 250 of by default) is emptied first:
// the bench's own, not the page's.
async function memoryOf(cdp, pageCdp) {
  await pageCdp.send('Runtime.evaluate', { expression: 'performance.clearResourceTimings()' });
  await pageCdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await pageCdp.send('Runtime.getHeapUsage');
  return { pss: await rendererPssMiB(cdp), heap: usedSize / 1024 / 1024 };
}

const mostOf = (a, b) => ({ pss: Math.max(a.pss, b.pss), heap: Math.max(a.heap, b.heap) });

// Scrolls the list's container screen by screen to its end, each step until its frame is drawn.
async function scrollThrough(page, selector, cdp, pageCdp, each) {
  const start = await each(
    page.evaluate(async (sel) => {
      await window.__bench.settled(500, 20000);
      const box = document.querySelector(sel);
      box.scrollTop = 0;
      await window.__bench.afterPaint();
      return performance.now();
    }, selector),
    'the list settled',
  );
  const stepTimes = [];
  let nodes = 0;
  const reading = () => each(memoryOf(cdp, pageCdp), 'a memory reading');
  let memory = await reading();
  for (let step = 0; ; step++) {
    const r = await each(
      page.evaluate(async (sel) => {
        const box = document.querySelector(sel);
        const t0 = performance.now();
        const before = box.scrollTop;
        box.scrollTop = before + box.clientHeight;
        await window.__bench.afterPaint();
        return { ms: performance.now() - t0, nodes: document.getElementsByTagName('*').length, moved: box.scrollTop > before };
      }, selector),
      `scroll step ${step}`,
    );
    nodes = Math.max(nodes, r.nodes);
    if (!r.moved) break;
    stepTimes.push(r.ms);
    if (step % memoryEvery === 0) memory = mostOf(memory, await reading());
  }
  const longest = await page.evaluate((from) => window.__bench.longest(from), start);
  memory = mostOf(memory, await reading());
  return { nodes, memory: memory.pss, heap: memory.heap, longest, step: median(stepTimes), steps: stepTimes.length };
}

// Races `work` against the page's crash and a bound of `ms`.
function bounded(page, work, ms, what) {
  let timer;
  const crash = new Promise((_, reject) => page.once('crash', () => reject(new Error('the renderer died'))));
  const late = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error(`${what} not within ${ms / 1000} s`)), ms)));
  return Promise.race([work, crash, late]).finally(() => clearTimeout(timer));
}

async function once(browser, cdp, name, url, n) {
  const list = lists[name];
  const page = await newPage(browser);
  if (!process.env.BENCH_SVG) await page.route(pictures, (route) => route.fulfill({ contentType: 'image/png', body: pixel }));
  try {
    await bounded(page, list.open(page, url, n), openCapMs, 'the list shown');
    const pageCdp = await page.context().newCDPSession(page);
    const each = (work, what) => bounded(page, work, stepCapMs, what);
    return await profiled(page, `${name}-${n}`, () => scrollThrough(page, list.scroller, cdp, pageCdp, each));
  } finally {
    await page.close().catch(() => undefined);
  }
}

const browser = await launch();
const cdp = await browser.newBrowserCDPSession();
try {
  const kind = process.env.BENCH_SVG ? "the demo's SVG pictures" : 'pictures as PNG';
  console.log(`lists scrolled end to end screen by screen, headless Chromium, frame pacing off, ${kind}; ${runs} runs after one warm-up, sizes in turns (${loadText()})`);
  for (const name of chosen) {
    const list = lists[name];
    const demos = [];
    try {
      for (const n of sizes) {
        const demo = await startDemo();
        await list.seed(demo, n);
        demos.push(demo);
      }
      // The warm-up: the smallest list once, which loads the page's code and the browser's caches.
      await once(browser, cdp, name, demos[0].url, sizes[0]).catch(() => undefined);
      // by size: the figures of the runs that finished, and why the others failed
      const figures = Object.fromEntries(sizes.map((n) => [n, []]));
      const failed = Object.fromEntries(sizes.map((n) => [n, []]));
      for (let i = 0; i < runs; i++) {
        const order = sizes.map((n, k) => [n, demos[k]]);
        if (i % 2 === 1) order.reverse();
        for (const [n, demo] of order) {
          try {
            figures[n].push(await once(browser, cdp, name, demo.url, n));
          } catch (err) {
            failed[n].push(err instanceof Error ? err.message : String(err));
          }
        }
      }
      const at = (n, pick) => figures[n].map(pick);
      const floorOf = (pick) => (figures[floorSize].length === 0 ? NaN : median(at(floorSize, pick)));
      for (const n of sizes) {
        const failures = failed[n];
        const line = (what, pick, unit, { target, digits = 0, note = '' } = {}) =>
          console.log(
            figureLine(`${name} ${n} ${what}`, at(n, pick), unit, {
              target,
              digits,
              failures,
              note: [`${floorSize} items ${floorOf(pick).toFixed(digits)} ${unit}`, note].filter((t) => t !== '').join('; '),
            }),
          );
        const nodes = floorOf((r) => r.nodes);
        line('drawn elements, most at any step', (r) => r.nodes, 'elements', {
          target: targets.nodes * nodes,
          note: `target ${targets.nodes}× the ${floorSize}-item list; ${at(n, (r) => r.steps)[0] ?? '–'} steps`,
        });
        line('renderer memory (PSS, most)', (r) => r.memory, 'MiB', {
          target: Math.round(floorOf((r) => r.memory) + targets.memoryMiB),
          note: `target +${targets.memoryMiB} MiB over the ${floorSize}-item list; after a garbage collection`,
        });
        line('of it the script heap in use (most)', (r) => r.heap, 'MiB', { digits: 1 });
        line('longest task while scrolling', (r) => r.longest, 'ms', { target: targets.longest, note: '0: none of 50 ms or more' });
        const perStepAt2000 = sizes.includes(2000) && figures[2000].length > 0 ? median(at(2000, (r) => r.step)) : NaN;
        line('time per scroll step (median)', (r) => r.step, 'ms', {
          digits: 1,
          target: n === 20000 && !Number.isNaN(perStepAt2000) ? Number((targets.step * perStepAt2000).toFixed(1)) : undefined,
          note: n === 20000 ? `target ${targets.step}× the 2,000-item list's ${perStepAt2000.toFixed(1)} ms` : '',
        });
      }
    } finally {
      for (const demo of demos) await demo.close();
    }
  }
  console.log(`done (${loadText()})`);
} finally {
  await browser.close();
}
