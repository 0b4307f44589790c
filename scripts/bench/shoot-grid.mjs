/* global window, document, MutationObserver, KeyboardEvent, requestAnimationFrame */
// Benchmark of the shoot grid in headless Chromium against the demo backend, with frame pacing
// off (no frame-rate limit, no vsync), so that a step reads as the work it causes and not as
// the wait for the next display frame. For 10,000 and 50,000 pictures: first paint after the
// pictures' answer and the ArrowRight step until painted (and of it, the script until the
// commit), each paired with the same page on a shoot of 100 pictures (the floor: what the page
// costs whatever the grid's length);
// then the cells redrawn by one Ctrl-click pick and the renders per second of the shoot page
// while 100 progress events a second arrive, in 10 s windows. One warm-up run of each, then
// BENCH_RUNS runs (default 5), interleaved; medians with min–max.
// BENCH_PROFILE=<folder>: one more run of the largest shoot, its opening, its scrolling and its
// ArrowDown presses (those also at the floor) recorded as CPU profiles and timelines
// (lib/chromium.mjs); with BENCH_RUNS=0 the profiles alone. BENCH_RASTER_THUMBS=1 answers every
// thumbnail with a one-pixel PNG in place of the demo's SVG documents, which the page's thread
// parses, lays out and paints one by one: the page's own cost, as with the real backend's JPEGs.
// Output lines: "name: value unit (ratio …)".
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';
import { median, ofTarget, spread } from './lib/figures.mjs';
import { profiled } from './lib/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(here, '../../web/dist');
const sizes = (process.env.BENCH_PICTURES ?? '10000,50000').split(',').map(Number);
const runs = Number(process.env.BENCH_RUNS ?? 5);
const windows = Number(process.env.BENCH_WINDOWS ?? 5);
const windowSeconds = 10;
const steps = 31;
const downs = 60;
const targets = { paint: { 10000: 150 }, step: { 10000: 4, 50000: 4 }, renders: 3.5, fromClick: 1000, scroll: 50, opening: { 200000: 200 }, down: { 200000: 16 } };
const scrolls = { times: 10, px: 3000 };
const args = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-frame-rate-limit',
  '--disable-gpu-vsync',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// Counts commits and, while `walk` is on, the renders of grid cells and of the shoot page, read
// from the component library's developer-tools hook: a memoised cell that was not redrawn keeps
// its props object, and a redrawn function component gets new hook records.
function installRenderCounter() {
  performance.setResourceTimingBufferSize(100000);
  const bench = { commits: 0, cells: 0, pages: 0, walk: false, seen: new Map(), tasks: [] };
  window.__bench = bench;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) bench.tasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  bench.longest = (from, to = Infinity) =>
    bench.tasks.filter((t) => t.start + t.ms >= from && t.start <= to).reduce((m, t) => Math.max(m, t.ms), 0);
  bench.longCount = (from, to = Infinity) => bench.tasks.filter((t) => t.start + t.ms >= from && t.start <= to).length;
  const isCell = (f) =>
    f.child && f.child.tag === 5 && typeof f.child.memoizedProps?.className === 'string' && f.child.memoizedProps.className.startsWith('cellx');
  const isPage = (f) => f.tag === 0 && f.child && f.child.tag === 5 && f.child.memoizedProps?.className === 'lib';
  const visit = (fiber) => {
    const stack = [fiber];
    while (stack.length > 0) {
      const f = stack.pop();
      if (f.sibling) stack.push(f.sibling);
      if (isCell(f) || isPage(f)) {
        const key = isPage(f) ? 'page' : f.key;
        const last = bench.seen.get(key);
        if (!last || last.props !== f.memoizedProps || last.state !== f.memoizedState) {
          if (last) isPage(f) ? (bench.pages += 1) : (bench.cells += 1);
          bench.seen.set(key, { props: f.memoizedProps, state: f.memoizedState });
        }
        if (!isPage(f)) continue;
      }
      if (f.child) stack.push(f.child);
    }
  };
  // Starts counting from the tree as it stands.
  bench.start = () => {
    bench.seen.clear();
    if (bench.root) visit(bench.root.current);
    Object.assign(bench, { walk: true, commits: 0, cells: 0, pages: 0 });
  };
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    isDisabled: false,
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    checkDCE: () => undefined,
    onScheduleFiberRoot: () => undefined,
    onCommitFiberUnmount: () => undefined,
    onPostCommitFiberRoot: () => undefined,
    onCommitFiberRoot: (_id, root) => {
      bench.commits += 1;
      bench.lastCommit = performance.now();
      bench.root = root;
      if (bench.walk) visit(root.current);
    },
  };
  // Resolves after the next frame has been drawn.
  window.__afterPaint = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const ch = new MessageChannel();
        ch.port1.onmessage = () => resolve(performance.now());
        ch.port2.postMessage(0);
      }),
    );
}

const pixel = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
const rasterThumbs = Boolean(process.env.BENCH_RASTER_THUMBS);

async function gridPage(browser) {
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  await page.addInitScript(installRenderCounter);
  if (rasterThumbs) await page.route(/\/api\/images\/\d+\/thumb/, (route) => route.fulfill({ contentType: 'image/png', body: pixel }));
  return page;
}

async function firstPaint(browser, url, shootName, shootId) {
  const page = await gridPage(browser);
  await page.goto(`${url}/`);
  await page.locator('.shoot-card', { hasText: shootName }).waitFor();
  await page.evaluate(() => {
    window.__painted = new Promise((resolve) => {
      const obs = new MutationObserver(() => {
        if (document.querySelector('.cellx') === null) return;
        obs.disconnect();
        window.__afterPaint().then(resolve);
      });
      obs.observe(document.body, { childList: true, subtree: true });
    });
  });
  // The click's own moment, taken in the page as the click arrives.
  await page.evaluate(() =>
    document.addEventListener('click', () => (window.__clicked = performance.now()), { capture: true, once: true }),
  );
  await page.locator('.shoot-card', { hasText: shootName }).click();
  const { ms, fromClick, answered, server, longest, settled } = await page.evaluate(async (id) => {
    const painted = await window.__painted;
    // what the opening still does after its first cells (the rest of the summaries, a first
    // scroll) belongs to it: the page counts as opened once a second has passed without a task
    // of 50 ms or more
    let quietSince = painted;
    for (;;) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      const last = window.__bench.tasks.reduce((m, t) => Math.max(m, t.start + t.ms), 0);
      quietSince = Math.max(quietSince, last);
      if (performance.now() - quietSince >= 1000) break;
    }
    const entry = performance
      .getEntriesByType('resource')
      .filter((e) => e.name.endsWith(`/api/shoots/${id}/images`))
      .at(0);
    return {
      ms: painted - entry.responseEnd,
      fromClick: painted - window.__clicked,
      answered: entry.responseEnd - window.__clicked,
      server: entry.responseStart - entry.requestStart,
      longest: window.__bench.longest(window.__clicked, painted),
      settled: window.__bench.longest(window.__clicked),
    };
  }, shootId);
  return { page, ms, fromClick, answered, server, longest, settled };
}

// Scrolls the grid `n` times by `px`, each after the last one was drawn; the longest task
// meanwhile, their count, and the longest time from a scroll to its drawn frame.
async function scrollSteps(page, n, px) {
  return page.evaluate(
    async ([count, by]) => {
      const grid = document.querySelector('.lib-grid');
      await window.__afterPaint();
      const t0 = performance.now();
      let slowest = 0;
      for (let i = 0; i < count; i++) {
        const t = performance.now();
        grid.scrollBy(0, by);
        slowest = Math.max(slowest, (await window.__afterPaint()) - t);
      }
      await new Promise((resolve) => setTimeout(resolve, 300));
      return { longest: window.__bench.longest(t0), count: window.__bench.longCount(t0), slowest };
    },
    [n, px],
  );
}

// Median of `n` ArrowRight steps: until the next frame is drawn, and until the commit.
async function arrowSteps(page, n) {
  return page.evaluate(async (count) => {
    const times = [];
    const commits = [];
    await window.__afterPaint();
    for (let i = 0; i < count; i++) {
      const t0 = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
      times.push((await window.__afterPaint()) - t0);
      commits.push(window.__bench.lastCommit - t0);
    }
    const mid = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
    return [mid(times), mid(commits)];
  }, n);
}

// `n` ArrowDown presses from the first picture, each after the last one was drawn: the slowest
// press until its frame was drawn and until its commit, and the long tasks meanwhile.
async function downPresses(page, n) {
  return page.evaluate(async (count) => {
    await window.__afterPaint();
    const t0 = performance.now();
    let slowest = 0;
    let slowestCommit = 0;
    for (let i = 0; i < count; i++) {
      const t = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
      slowest = Math.max(slowest, (await window.__afterPaint()) - t);
      slowestCommit = Math.max(slowestCommit, window.__bench.lastCommit - t);
    }
    await new Promise((resolve) => setTimeout(resolve, 300));
    return { slowest, slowestCommit, longest: window.__bench.longest(t0), count: window.__bench.longCount(t0) };
  }, n);
}

async function cellsPerPick(page, position) {
  await page.evaluate(() => window.__bench.start());
  await page.locator('.cellx').nth(position).click({ modifiers: ['Control'] });
  await page.evaluate(() => window.__afterPaint());
  const cells = await page.evaluate(() => window.__bench.cells);
  await page.evaluate(() => {
    window.__bench.walk = false;
  });
  return cells;
}

// Sends 100 progress events a second, paced by the clock, for `seconds`; returns the commits
// and page renders counted in that time.
async function progressWindow(page, control, jobId, total, seconds) {
  await page.evaluate(() => window.__bench.start());
  let sent = 0;
  const start = Date.now();
  await new Promise((resolve) => {
    const timer = setInterval(() => {
      const due = Math.floor(((Date.now() - start) / 1000) * 100);
      const events = [];
      while (sent < due) {
        sent += 1;
        events.push({ job_id: jobId, progress: sent, total, message: `Gesichter erkennen: Bild ${sent} von ${total}` });
      }
      if (events.length > 0) void control('/push', { events });
      if (Date.now() - start >= seconds * 1000) {
        clearInterval(timer);
        resolve();
      }
    }, 10);
  });
  const elapsed = (Date.now() - start) / 1000;
  const counts = await page.evaluate(() => {
    const { commits, cells, pages } = window.__bench;
    window.__bench.walk = false;
    return { commits, cells, pages };
  });
  return { ...counts, sent, seconds: elapsed };
}

const downFigures = () => ({ downFrame: [], downCommit: [], downLongest: [], downCount: [] });

const demo = createDemoBackend({ port: 0, dist });
const { url } = await demo.listen();
const control = (route, body) =>
  fetch(`${url}/__control${route}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
const floorSize = 100;
const shoots = {};
for (const count of [floorSize, ...sizes]) {
  const seeded = await (await control('/seed/big-shoot', { count })).json();
  shoots[count] = { id: seeded.shoot_id, name: `Grosser Shoot (${count} Bilder)` };
}
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');

try {
  console.log(`shoot grid, headless Chromium, frame pacing off; ${rasterThumbs ? 'thumbnails as PNG' : "the demo's SVG thumbnails"}; ${runs} runs after one warm-up (load average ${load()} on ${os.cpus().length} cores)`);
  // BENCH_RUNS=0 with BENCH_PROFILE: the profiles alone
  for (const count of runs > 0 ? sizes : []) {
    const figures = {
      big: { paint: [], step: [], commit: [], fromClick: [], answered: [], server: [], clickLongest: [], settled: [], scroll: [], scrollCount: [], scrollFrame: [], ...downFigures() },
      floor: { paint: [], step: [], commit: [], fromClick: [], answered: [], server: [], clickLongest: [], settled: [], scroll: [], scrollCount: [], scrollFrame: [], ...downFigures() },
    };
    for (let i = 0; i <= runs; i++) {
      for (const [variant, size] of [
        ['big', count],
        ['floor', floorSize],
      ]) {
        const { id, name } = shoots[size];
        const { page, ms, fromClick, answered, server, longest, settled } = await firstPaint(browser, url, name, id);
        const down = await downPresses(page, downs);
        const [step, commit] = await arrowSteps(page, steps);
        const scrolled = await scrollSteps(page, scrolls.times, scrolls.px);
        await page.close();
        if (i === 0) continue;
        figures[variant].fromClick.push(fromClick);
        figures[variant].answered.push(answered);
        figures[variant].server.push(server);
        figures[variant].clickLongest.push(longest);
        figures[variant].settled.push(settled);
        figures[variant].downFrame.push(down.slowest);
        figures[variant].downCommit.push(down.slowestCommit);
        figures[variant].downLongest.push(down.longest);
        figures[variant].downCount.push(down.count);
        figures[variant].scroll.push(scrolled.longest);
        figures[variant].scrollCount.push(scrolled.count);
        figures[variant].scrollFrame.push(scrolled.slowest);
        figures[variant].paint.push(ms);
        figures[variant].step.push(step);
        figures[variant].commit.push(commit);
      }
    }
    const s = figures.big;
    const d = figures.floor;
    const ratio = (a, b) => (median(a) / median(b)).toFixed(2);
    console.log(
      `chromium grid ${count} first paint: ${median(s.paint).toFixed(0)} ms (${ratio(s.paint, d.paint)}× a 100-picture shoot ${median(d.paint).toFixed(0)} ms; ${spread(s.paint, 0)}${ofTarget(median(s.paint), targets.paint[count])} ms)`,
    );
    console.log(
      `chromium grid ${count} from the click on the shoot to the first cells: ${median(s.fromClick).toFixed(0)} ms (${ratio(s.fromClick, d.fromClick)}× a 100-picture shoot ${median(d.fromClick).toFixed(0)} ms; ${spread(s.fromClick, 0)}${ofTarget(median(s.fromClick), targets.fromClick)} ms; the pictures' transfer and reading included: their answer ended ${median(s.answered).toFixed(0)} ms after the click, of which the demo backend took ${median(s.server).toFixed(0)} ms)`,
    );
    console.log(
      `chromium grid ${count} longest task from the click to the first cells: ${median(s.clickLongest).toFixed(0)} ms (${spread(s.clickLongest, 0)}; 0: none of 50 ms or more)`,
    );
    console.log(
      `chromium grid ${count} longest task while opening (from the click until a second without a long task): ${median(s.settled).toFixed(0)} ms (a 100-picture shoot ${median(d.settled).toFixed(0)} ms; ${spread(s.settled, 0)}${ofTarget(median(s.settled), targets.opening[count], 'ms')}; 0: none of 50 ms or more)`,
    );
    console.log(
      `chromium grid ${count} slowest of ${downs} ArrowDown presses until painted: ${median(s.downFrame).toFixed(1)} ms (a 100-picture shoot ${median(d.downFrame).toFixed(1)} ms; ${spread(s.downFrame, 1)}${ofTarget(median(s.downFrame), targets.down[count], 'ms')}; until committed ${median(s.downCommit).toFixed(1)} ms, a 100-picture shoot ${median(d.downCommit).toFixed(1)} ms; long tasks ${s.downCount.join('/')}, longest ${median(s.downLongest).toFixed(0)} ms)`,
    );
    console.log(
      `chromium grid ${count} longest task scrolling ${scrolls.times} × ${scrolls.px} px: ${median(s.scroll).toFixed(0)} ms (${spread(s.scroll, 0)}${ofTarget(median(s.scroll), targets.scroll)} ms; long tasks ${s.scrollCount.join('/')}; slowest scroll to its frame ${median(s.scrollFrame).toFixed(0)} ms)`,
    );
    console.log(
      `chromium grid ${count} ArrowRight until painted: ${median(s.step).toFixed(2)} ms (${ratio(s.step, d.step)}× a 100-picture shoot ${median(d.step).toFixed(2)} ms; ${spread(s.step, 2)}${ofTarget(median(s.step), targets.step[count])} ms)`,
    );
    console.log(
      `chromium grid ${count} ArrowRight until committed: ${median(s.commit).toFixed(2)} ms (${ratio(s.commit, s.step)}× of the step; ${spread(s.commit, 2)})`,
    );
  }

  if (process.env.BENCH_PROFILE) {
    const size = sizes.at(-1);
    const probe = await gridPage(browser);
    await probe.goto(`${url}/`);
    await probe.locator('.shoot-card', { hasText: shoots[size].name }).waitFor();
    await profiled(probe, `grid-${size}-open`, async () => {
      await probe.locator('.shoot-card', { hasText: shoots[size].name }).click();
      await probe.locator('.cellx').first().waitFor();
      await probe.evaluate(() => window.__afterPaint());
    });
    await profiled(probe, `grid-${size}-scroll`, () => scrollSteps(probe, scrolls.times, scrolls.px));
    await probe.close();
    // the ArrowDown presses from the first picture, at this size and at the floor's
    for (const at of [size, floorSize]) {
      const { page: pressed } = await firstPaint(browser, url, shoots[at].name, shoots[at].id);
      const down = await profiled(pressed, `grid-${at}-down`, () => downPresses(pressed, downs));
      console.log(
        `  profile grid-${at}-down: slowest press until painted ${down.slowest.toFixed(1)} ms, until committed ${down.slowestCommit.toFixed(1)} ms; ${down.count} long tasks, longest ${down.longest.toFixed(0)} ms`,
      );
      await pressed.close();
    }
  }

  const count = sizes[0];
  const { id, name } = shoots[count];
  const { page } = await firstPaint(browser, url, name, id);
  const firstPick = await cellsPerPick(page, 12);
  const secondPick = await cellsPerPick(page, 20);
  console.log(`chromium grid ${count} cells redrawn by one Ctrl-click pick: ${firstPick} cells (ratio ${(firstPick / count).toFixed(4)} of all cells; a further pick: ${secondPick})`);

  // A job that stays queued, so that only the pushed events move it.
  await control('/outcomes', { kind: 'people', stepMs: 3_600_000 });
  const started = await fetch(`${url}/api/shoots/${id}/run/people`, { method: 'POST', body: '{}', headers: { 'Content-Type': 'application/json' } });
  const { job_id: jobId } = await started.json();
  await page.locator('.lib-progress .bar').waitFor();
  await progressWindow(page, control, jobId, count, 3);
  const rates = { commits: [], pages: [], cells: [], events: [] };
  for (let i = 0; i < windows; i++) {
    const w = await progressWindow(page, control, jobId, count, windowSeconds);
    rates.commits.push(w.commits / w.seconds);
    rates.pages.push(w.pages / w.seconds);
    rates.cells.push(w.cells / w.seconds);
    rates.events.push(w.sent / w.seconds);
  }
  const shown = await page.locator('.lib-progress .lib-msg').textContent();
  const r = median(rates.commits);
  console.log(
    `chromium shoot page renders under ${median(rates.events).toFixed(0)} progress events/s: ${r.toFixed(2)} renders/s (${(r / targets.renders).toFixed(2)}× the target ${targets.renders}; ${windows} windows of ${windowSeconds} s, ${spread(rates.commits, 2)})`,
  );
  console.log(
    `chromium shoot page redraws under progress: ${median(rates.pages).toFixed(2)} pages/s (ratio ${(median(rates.pages) / r).toFixed(2)} of the renders; grid cells ${median(rates.cells).toFixed(2)}/s)`,
  );
  console.log(`  job strip at the end: ${shown}`);
} finally {
  await browser.close();
  await demo.close();
}
