// The shoot page in headless Chromium against the demo backend while the backend sends 1,000
// change signals a second for 10 s (BENCH_RATE, BENCH_SECONDS): how long the page takes to
// answer a script call from outside, throughout the flood (the longest answer and the median),
// and how many requests of each kind the page made for the 10,000 signals. Each run is paired
// with the same page before the flood (2 s without signals, the floor); one warm-up, then
// BENCH_RUNS runs (default 3); medians with min–max.
// Output lines: "name: value unit (ratio …)".
import os from 'node:os';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';
import { median, ofTarget, spread } from './lib/figures.mjs';

const rate = Number(process.env.BENCH_RATE ?? 1000);
const seconds = Number(process.env.BENCH_SECONDS ?? 10);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const idleMs = 2000;
const targetMs = 100;
const args = ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

const demo = createDemoBackend({ port: 0 });
const { url } = await demo.listen();
const control = (method, route, body) =>
  fetch(`${url}/__control${route}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  }).then((r) => r.json());
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });

// The answers to script calls made one after the other while `busy()` holds.
async function answers(page, busy) {
  const list = [];
  while (await busy()) {
    const t0 = performance.now();
    await page.evaluate(() => 0);
    list.push(performance.now() - t0);
  }
  return list;
}

async function run() {
  await control('POST', '/reset', {});
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  await page.goto(`${url}/`);
  await page.locator('.recent button').first().click();
  await page.locator('.lib .cellx').first().waitFor();
  for (;;) {
    if ((await control('GET', '/sockets')).open === 1) break;
    await new Promise((r) => setTimeout(r, 25));
  }
  const idleUntil = Date.now() + idleMs;
  const idle = await answers(page, async () => Date.now() < idleUntil);
  await control('DELETE', '/requests');
  const began = Date.now();
  await control('POST', '/flood', { rate, seconds });
  const flood = await answers(page, async () => (await control('GET', '/flood')).running);
  const floodMs = Date.now() - began;
  const requests = {};
  for (const r of await control('GET', '/requests')) if (!/\/(thumb|preview|crop|face)$/.test(r.path)) requests[r.path] = (requests[r.path] ?? 0) + 1;
  await page.close();
  const longest = (list) => Math.max(...list);
  return { idleLongest: longest(idle), idleMedian: median(idle), longest: longest(flood), median: median(flood), requests, floodMs };
}

try {
  await run();
  const results = [];
  for (let i = 0; i < runs; i++) results.push(await run());
  const of = (pick) => results.map(pick);
  const ratio = (a, b) => (median(b) > 0 ? (median(a) / median(b)).toFixed(1) : '–');
  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`The shoot page under ${rate} change signals/s for ${seconds} s, headless Chromium; medians of ${runs} runs after a warm-up (load average ${load} on ${os.cpus().length} cores)`);
  const longest = of((r) => r.longest);
  const idleLongest = of((r) => r.idleLongest);
  console.log(`flood longest script-call answer: ${median(longest).toFixed(0)} ms (${spread(longest, 0)}; before the flood ${median(idleLongest).toFixed(0)} ms, ratio ${ratio(longest, idleLongest)}${ofTarget(median(longest), targetMs, 'ms')})`);
  const med = of((r) => r.median);
  const idleMed = of((r) => r.idleMedian);
  console.log(`flood median script-call answer: ${median(med).toFixed(1)} ms (${spread(med)}; before the flood ${median(idleMed).toFixed(1)} ms, ratio ${ratio(med, idleMed)})`);
  const signals = rate * seconds;
  for (const path of Object.keys(results[0].requests).sort()) {
    const n = of((r) => r.requests[path] ?? 0);
    console.log(`flood requests ${path}: ${median(n)} (${spread(n, 0)}; ${((1000 * median(n)) / signals).toFixed(0)} per 1000 signals)`);
  }
  const took = of((r) => r.floodMs / 1000);
  console.log(`flood signals sent: ${signals} in ${median(took).toFixed(1)} s (${spread(took)})`);
} finally {
  await browser.close();
  await demo.close();
}
