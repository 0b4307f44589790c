/* global window, document, MutationObserver, KeyboardEvent */
// Benchmark of the shoot grid with 10,000 pictures in headless Chromium against the demo
// backend: first paint after the pictures' answer, one ArrowRight step, the cells redrawn by
// one Ctrl-click pick, and the renders per second while 100 progress events a second arrive.
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(here, '../../web/dist');
const count = Number(process.env.BENCH_PICTURES ?? 10000);
const args = ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

// Counts commits and, while `walk` is on, the renders of grid cells and of the shoot page, read
// from the component library's developer-tools hook: a memoised cell that was not redrawn keeps
// its props object, and a redrawn function component gets new hook records.
function installRenderCounter() {
  performance.setResourceTimingBufferSize(100000);
  const bench = { commits: 0, cells: 0, pages: 0, walk: false, seen: new Map() };
  window.__bench = bench;
  const isCell = (f) => f.child && f.child.tag === 5 && typeof f.child.memoizedProps?.className === 'string' && f.child.memoizedProps.className.startsWith('cellx');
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
}

// Resolves after the next frame has been drawn.
const afterPaintSource = `() => new Promise((resolve) => requestAnimationFrame(() => {
  const ch = new MessageChannel();
  ch.port1.onmessage = () => resolve(performance.now());
  ch.port2.postMessage(0);
}))`;

async function firstPaint(browser, url, shootName, shootId, containment) {
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  await page.addInitScript(installRenderCounter);
  await page.addInitScript((afterPaint) => {
    window.__afterPaint = (0, eval)(afterPaint);
  }, afterPaintSource);
  await page.goto(`${url}/`);
  if (!containment) await page.addStyleTag({ content: '.cellx { content-visibility: visible !important; }' });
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
  await page.locator('.shoot-card', { hasText: shootName }).click();
  const ms = await page.evaluate(async (id) => {
    const painted = await window.__painted;
    const entry = performance
      .getEntriesByType('resource')
      .filter((e) => e.name.endsWith(`/api/shoots/${id}/images`))
      .at(0);
    return painted - entry.responseEnd;
  }, shootId);
  return { page, ms };
}

async function arrowSteps(page, steps) {
  return page.evaluate(async (n) => {
    const times = [];
    const commits = [];
    for (let i = 0; i < n; i++) {
      const t0 = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
      times.push((await window.__afterPaint()) - t0);
      commits.push(window.__bench.lastCommit - t0);
    }
    const mid = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
    return [mid(times), mid(commits)];
  }, steps);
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

async function rendersUnderProgress(page, url, shootId, seconds) {
  const control = (route, body) =>
    fetch(`${url}/__control${route}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
  // A job that stays queued, so that only the pushed events move it.
  await control('/outcomes', { kind: 'people', stepMs: 3_600_000 });
  const { job_id: jobId } = await (await fetch(`${url}/api/shoots/${shootId}/run/people`, { method: 'POST', body: '{}', headers: { 'Content-Type': 'application/json' } })).json();
  await page.locator('.lib-progress .bar').waitFor();
  await page.evaluate(() => window.__bench.start());
  let sent = 0;
  const start = Date.now();
  await new Promise((resolve) => {
    const timer = setInterval(() => {
      const due = Math.floor(((Date.now() - start) / 1000) * 100);
      const events = [];
      while (sent < due) {
        sent += 1;
        events.push({ job_id: jobId, progress: sent, total: count, message: `Gesichter erkennen: Bild ${sent} von ${count}` });
      }
      if (events.length > 0) void control('/push', { events });
      if (Date.now() - start >= seconds * 1000) {
        clearInterval(timer);
        resolve();
      }
    }, 10);
  });
  const counts = await page.evaluate(() => {
    const { commits, cells, pages } = window.__bench;
    return { commits, cells, pages };
  });
  const shown = await page.locator('.lib-progress .lib-msg').textContent();
  return { ...counts, sent, seconds, shown };
}

const demo = createDemoBackend({ port: 0, dist });
const { url } = await demo.listen();
const seeded = await (
  await fetch(`${url}/__control/seed/big-shoot`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ count }) })
).json();
const shootName = `Grosser Shoot (${count} Bilder)`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
try {
  // Each variant three times, interleaved, so that a busy moment of the machine does not
  // decide the comparison; the medians are printed.
  const runs = { contained: { paint: [], step: [], commit: [] }, plain: { paint: [], step: [], commit: [] } };
  for (let i = 0; i < 3; i++) {
    for (const [name, containment] of [['contained', true], ['plain', false]]) {
      const { page, ms } = await firstPaint(browser, url, shootName, seeded.shoot_id, containment);
      const [step, commit] = await arrowSteps(page, 21);
      runs[name].paint.push(ms);
      runs[name].step.push(step);
      runs[name].commit.push(commit);
      await page.close();
    }
  }
  const { page } = await firstPaint(browser, url, shootName, seeded.shoot_id, true);
  const firstPick = await cellsPerPick(page, 12);
  const secondPick = await cellsPerPick(page, 20);
  const live = await rendersUnderProgress(page, url, seeded.shoot_id, 5);
  const rate = (n) => (n / live.seconds).toFixed(1);
  const c = runs.contained;
  const p = runs.plain;

  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`shoot grid, ${count} pictures, headless Chromium (medians of 3 runs; load average ${load} on ${os.cpus().length} cores)`);
  console.log(
    `  first paint after the pictures' answer: ${median(c.paint).toFixed(0)} ms (far cells drawing their contents too: ${median(p.paint).toFixed(0)} ms)`,
  );
  console.log(
    `  ArrowRight step until painted: ${median(c.step).toFixed(1)} ms, of it ${median(c.commit).toFixed(1)} ms until committed (far cells drawing their contents too: ${median(p.step).toFixed(1)} ms)`,
  );
  console.log(`  cells redrawn by one Ctrl-click pick: ${firstPick} (first pick), ${secondPick} (a further pick)`);
  console.log(
    `  under ${rate(live.sent)} progress events/s: ${rate(live.commits)} renders/s, shoot page ${rate(live.pages)}/s, grid cells ${rate(live.cells)}/s`,
  );
  console.log(`  job strip at the end: ${live.shown}`);
} finally {
  await browser.close();
  await demo.close();
}
