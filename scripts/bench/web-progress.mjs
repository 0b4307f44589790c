/* global window, document, MutationObserver -- page functions run in the browser */
// How often the page renders (commits of the component tree) and the sidebar redraws a job's
// progress while the backend sends 100 progress events a second, paced by the clock (the frame
// applies them in 250 ms batches). The home page with one running job; a 3 s warm-up, then
// BENCH_WINDOWS windows (default 5) of 10 s; medians with min–max.
// Output lines: "name: value unit (ratio …)".
import os from 'node:os';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';
import { median, spread } from './lib/figures.mjs';

const rate = 100;
const windowSeconds = 10;
const windows = Number(process.env.BENCH_WINDOWS ?? 5);
const target = 3.5;

// Counts the commits of the component tree through the component library's developer-tools hook.
function installCommitCounter() {
  const bench = { commits: 0 };
  window.__bench = bench;
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    isDisabled: false,
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    checkDCE: () => undefined,
    onScheduleFiberRoot: () => undefined,
    onCommitFiberUnmount: () => undefined,
    onPostCommitFiberRoot: () => undefined,
    onCommitFiberRoot: () => {
      bench.commits += 1;
    },
  };
}

const demo = createDemoBackend({ port: 0 });
const { url } = await demo.listen();
const total = 1_000_000;
demo.backend.state.jobs = [{ id: 1, kind: 'people', status: 'running', progress: 0, total, message: 'Start', error: null }];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
let sent = 0;
// Sends `rate` events a second for `seconds`; returns the renders, redraws and events counted.
async function flood(page, seconds) {
  await page.evaluate(() => {
    window.__bench.commits = 0;
    window.__redraws = 0;
  });
  const start = Date.now();
  const first = sent;
  await new Promise((resolve) => {
    const timer = setInterval(() => {
      const due = first + Math.floor(((Date.now() - start) / 1000) * rate);
      while (sent < due) {
        sent += 1;
        demo.backend.live.send(JSON.stringify({ job_id: 1, progress: sent, total, message: `Bild ${sent} von ${total}` }));
      }
      if (Date.now() - start >= seconds * 1000) {
        clearInterval(timer);
        resolve();
      }
    }, 5);
  });
  const elapsed = (Date.now() - start) / 1000;
  const { commits, redraws } = await page.evaluate(() => ({ commits: window.__bench.commits, redraws: window.__redraws }));
  return { renders: commits / elapsed, redraws: redraws / elapsed, events: (sent - first) / elapsed };
}

try {
  const page = await browser.newPage();
  await page.addInitScript(installCommitCounter);
  await page.goto(`${url}/`);
  await page.locator('.act-msg', { hasText: 'Start' }).waitFor();
  while (demo.backend.live.openCount() === 0) await new Promise((r) => setTimeout(r, 20));
  await page.evaluate(() => {
    window.__redraws = 0;
    new MutationObserver(() => (window.__redraws += 1)).observe(document.querySelector('.act-msg'), {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
  await flood(page, 3);
  const figures = { renders: [], redraws: [], events: [] };
  for (let i = 0; i < windows; i++) {
    const w = await flood(page, windowSeconds);
    for (const key of Object.keys(figures)) figures[key].push(w[key]);
  }
  await page.locator('.act-msg', { hasText: `Bild ${sent} von ${total}` }).waitFor();
  const r = median(figures.renders);
  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`live progress on the home page, headless Chromium; ${windows} windows of ${windowSeconds} s after a 3 s warm-up (load average ${load})`);
  console.log(
    `progress renders under ${median(figures.events).toFixed(0)} events/s: ${r.toFixed(2)} renders/s (${(r / target).toFixed(2)}× the target ${target}; ${spread(figures.renders, 2)})`,
  );
  console.log(
    `progress sidebar redraws: ${median(figures.redraws).toFixed(2)} redraws/s (${(median(figures.redraws) / r).toFixed(2)}× the renders; the 250 ms batch allows about 4/s; ${spread(figures.redraws, 2)})`,
  );
} finally {
  await browser.close();
  await demo.close();
}
