/* global window, document, requestAnimationFrame */
// Benchmark of the panel "Wer ist das?" with many unnamed groups in headless Chromium against
// the demo backend: the time from the click until the first cards are painted, the longest
// task while the panel opens and while it is scrolled through, and the elements it holds.
// The cards drawn near the view are compared with every card drawn at once, which the page does
// where the web view has no ResizeObserver; both run in turns in the same browser.
// BENCH_NO_CROPS=1 leaves the crops out, to tell the page's own work from the painting of the
// demo's pictures.
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';
import { median, spread } from './lib/figures.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(here, '../../web/dist');
const groups = Number(process.env.BENCH_GROUPS ?? 5000);
const runs = Number(process.env.BENCH_RUNS ?? 5);
const scrollSteps = 40;
const args = ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

// Long tasks (50 ms and more) as the browser reports them, and a paint-after helper.
function installProbes(allAtOnce) {
  if (allAtOnce) delete window.ResizeObserver;
  const bench = { tasks: [] };
  window.__bench = bench;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) bench.tasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  bench.afterPaint = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const ch = new MessageChannel();
        ch.port1.onmessage = () => resolve(performance.now());
        ch.port2.postMessage(0);
      }),
    );
  bench.longest = (from) => bench.tasks.filter((t) => t.start + t.ms >= from).reduce((m, t) => Math.max(m, t.ms), 0);
}

async function openPanel(browser, url, shootName, allAtOnce) {
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  await page.addInitScript(installProbes, allAtOnce);
  if (process.env.BENCH_NO_CROPS) await page.route(/\/crop$/, (route) => route.abort());
  await page.goto(`${url}/`);
  await page.locator('.shoot-card', { hasText: shootName }).click();
  await page.locator('.lib .cellx').first().waitFor();
  // Past the shoot page's own first work, so that only the panel is measured.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  const opened = await page.evaluate(async () => {
    const bench = window.__bench;
    const painted = bench.paintedOnce('.who-card');
    const button = [...document.querySelectorAll('.lib-actions button')].find((b) => b.textContent === 'Wer ist das?');
    const t0 = performance.now();
    button.click();
    const at = await painted;
    // Whatever the panel still does after its first paint belongs to its opening.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await bench.afterPaint();
    const answer = performance
      .getEntriesByType('resource')
      .filter((e) => e.name.endsWith('/clusters'))
      .at(-1);
    return {
      firstCards: at - t0,
      afterAnswer: at - answer.responseEnd,
      longest: bench.longest(t0),
      elements: document.querySelector('.who-panel').querySelectorAll('*').length,
      cards: document.querySelectorAll('.who-card').length,
    };
  });
  return { page, opened };
}

// Scrolls the panel screen by screen and gives the longest task meanwhile.
async function scrollThrough(page) {
  return page.evaluate(async (steps) => {
    const bench = window.__bench;
    const box = document.querySelector('.lib-who');
    const t0 = performance.now();
    for (let i = 0; i < steps; i++) {
      box.scrollBy(0, box.clientHeight);
      await bench.afterPaint();
    }
    await new Promise((resolve) => setTimeout(resolve, 300));
    return { longest: bench.longest(t0), cards: document.querySelectorAll('.who-card').length };
  }, scrollSteps);
}

const demo = createDemoBackend({ port: 0, dist });
const { url } = await demo.listen();
await fetch(`${url}/__control/seed/many-groups`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ groups }) });
const shootName = `Viele Gruppen (${groups})`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });


try {
  const results = { chunked: [], whole: [] };
  // One warm-up of each variant, then the runs in turns, so that a busy moment of the machine
  // weighs on both alike.
  for (let i = 0; i <= runs; i++) {
    for (const [name, allAtOnce] of [['chunked', false], ['whole', true]]) {
      const { page, opened } = await openPanel(browser, url, shootName, allAtOnce);
      const scrolled = name === 'chunked' ? await scrollThrough(page) : null;
      await page.close();
      if (i > 0) results[name].push({ ...opened, scrolled });
    }
  }
  const of = (name, pick) => results[name].map(pick);
  const c = (pick) => of('chunked', pick);
  const w = (pick) => of('whole', pick);
  const ratio = (a, b) => (median(b) > 0 ? (median(a) / median(b)).toFixed(2) : '–');

  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`"Wer ist das?" with ${groups} unnamed groups, headless Chromium; medians of ${runs} runs after a warm-up (load average ${load} on ${os.cpus().length} cores)`);
  const first = c((r) => r.firstCards);
  const firstWhole = w((r) => r.firstCards);
  console.log(`who first cards after the click: ${median(first).toFixed(0)} ms (${spread(first, 0)}; every card at once ${median(firstWhole).toFixed(0)} ms, ratio ${ratio(first, firstWhole)})`);
  const answer = c((r) => r.afterAnswer);
  const answerWhole = w((r) => r.afterAnswer);
  console.log(`who first cards after the groups' answer: ${median(answer).toFixed(0)} ms (${spread(answer, 0)}; every card at once ${median(answerWhole).toFixed(0)} ms, ratio ${ratio(answer, answerWhole)})`);
  const longest = c((r) => r.longest);
  const longestWhole = w((r) => r.longest);
  console.log(`who longest task while opening: ${median(longest).toFixed(0)} ms (${spread(longest, 0)}; every card at once ${median(longestWhole).toFixed(0)} ms, ratio ${ratio(longest, longestWhole)}; 0: none of 50 ms or more)`);
  const scrolling = c((r) => r.scrolled.longest);
  console.log(`who longest task while scrolling ${scrollSteps} screens: ${median(scrolling).toFixed(0)} ms (${spread(scrolling, 0)}; 0: none of 50 ms or more)`);
  const elements = c((r) => r.elements);
  const elementsWhole = w((r) => r.elements);
  console.log(`who elements in the panel after opening: ${median(elements)} (${median(c((r) => r.cards))} cards; every card at once ${median(elementsWhole)}, ratio ${ratio(elements, elementsWhole)})`);
  console.log(`who cards after scrolling ${scrollSteps} screens: ${median(c((r) => r.scrolled.cards))} of ${groups}`);
} finally {
  await browser.close();
  await demo.close();
}
