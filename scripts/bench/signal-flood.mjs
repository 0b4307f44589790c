// Every page in headless Chromium against the demo backend while the backend sends 1,000
// change signals a second for 10 s (BENCH_RATE, BENCH_SECONDS), with 60 and 2,000 known persons
// (BENCH_PERSONS) and the pages of BENCH_PAGES (default home,shoot,people,settings): how long
// the page takes to answer a script call from outside, throughout the flood (the longest answer
// and the median), and how many requests of each kind the page made for the signals. Each run
// is paired with the same page before the flood (2 s without signals, the floor); one warm-up,
// then BENCH_RUNS runs (default 3); medians with min–max. BENCH_PROFILE=<folder> records a CPU
// profile and a timeline of one more flood of each page and size. BENCH_RASTER_AVATARS=1 answers
// every avatar with a small PNG instead of the demo's SVG (an SVG picture is a document that the
// page's main thread parses and lays out; the real backend's JPEG is decoded off it).
// Output lines: "name: value unit (ratio …)".
import os from 'node:os';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';
import { profiled } from './lib/chromium.mjs';
import { median, ofTarget, spread } from './lib/figures.mjs';

const rate = Number(process.env.BENCH_RATE ?? 1000);
const seconds = Number(process.env.BENCH_SECONDS ?? 10);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const sizes = (process.env.BENCH_PERSONS ?? '60,2000').split(',').map(Number);
const pages = (process.env.BENCH_PAGES ?? 'home,shoot,people,settings').split(',');
const idleMs = 2000;
const targetMs = 100;
const args = ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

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

const pixel = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');

const navLabel = { home: 'Start', people: 'Personen', settings: 'Einstellungen' };

async function openRoute(page, url, route) {
  await page.goto(`${url}/`);
  await page.locator('.shoot-card').first().waitFor();
  if (route === 'shoot') {
    await page.locator('.recent button').first().click();
    await page.locator('.lib .cellx').first().waitFor();
  } else if (route === 'people') {
    await page.locator('.sidebar nav button', { hasText: navLabel.people }).click();
    await page.locator('.person-card').first().waitFor();
  } else if (route === 'settings') {
    await page.locator('.sidebar nav button', { hasText: navLabel.settings }).click();
    await page.getByRole('heading', { name: 'Einstellungen' }).waitFor();
  }
}

async function run(control, url, route, profile) {
  await control('POST', '/reset', {});
  await control('POST', '/seed/persons', { count: control.persons });
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  if (process.env.BENCH_RASTER_AVATARS) await page.route(/\/api\/persons\/\d+\/face/, (r) => r.fulfill({ contentType: 'image/png', body: pixel }));
  await openRoute(page, url, route);
  for (;;) {
    if ((await control('GET', '/sockets')).open === 1) break;
    await new Promise((r) => setTimeout(r, 25));
  }
  const idleUntil = Date.now() + idleMs;
  const idle = await answers(page, async () => Date.now() < idleUntil);
  await control('DELETE', '/requests');
  const began = Date.now();
  const flood = async () => {
    await control('POST', '/flood', { rate, seconds });
    return answers(page, async () => (await control('GET', '/flood')).running);
  };
  const during = profile ? await profiled(page, `flood-${route}-${control.persons}`, flood) : await flood();
  const floodMs = Date.now() - began;
  const requests = {};
  for (const r of await control('GET', '/requests')) {
    const kind = r.path.replace(/\/\d+\//g, '/{id}/').replace(/\?.*$/, '');
    if (!/\/(thumb|preview|crop)$/.test(kind)) requests[kind] = (requests[kind] ?? 0) + 1;
  }
  await page.close();
  const longest = (list) => Math.max(...list);
  return { idleLongest: longest(idle), idleMedian: median(idle), longest: longest(during), median: median(during), over: during.filter((ms) => ms > targetMs).length, calls: during.length, requests, floodMs };
}

try {
  const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');
  const avatars = process.env.BENCH_RASTER_AVATARS ? 'avatars as PNG' : "the demo's SVG avatars";
  console.log(`Every page under ${rate} change signals/s for ${seconds} s, headless Chromium, ${avatars}; medians of ${runs} runs after a warm-up (load average ${load()} on ${os.cpus().length} cores)`);
  for (const persons of sizes) {
    const demo = createDemoBackend({ port: 0 });
    const { url } = await demo.listen();
    const control = (method, route, body) =>
      fetch(`${url}/__control${route}`, {
        method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      }).then((r) => r.json());
    control.persons = persons;
    try {
      for (const route of pages) {
        await run(control, url, route, false);
        const results = [];
        for (let i = 0; i < runs; i++) results.push(await run(control, url, route, false));
        const of = (pick) => results.map(pick);
        const ratio = (a, b) => (median(b) > 0 ? (median(a) / median(b)).toFixed(1) : '–');
        const name = `flood ${route} page, ${persons} persons`;
        const longest = of((r) => r.longest);
        const idleLongest = of((r) => r.idleLongest);
        console.log(`${name} longest script-call answer: ${median(longest).toFixed(0)} ms (${spread(longest, 0)}; before the flood ${median(idleLongest).toFixed(0)} ms, ratio ${ratio(longest, idleLongest)}${ofTarget(median(longest), targetMs, 'ms')}; calls over ${targetMs} ms ${of((r) => `${r.over}/${r.calls}`).join(', ')})`);
        const med = of((r) => r.median);
        const idleMed = of((r) => r.idleMedian);
        console.log(`${name} median script-call answer: ${median(med).toFixed(1)} ms (${spread(med)}; before the flood ${median(idleMed).toFixed(1)} ms, ratio ${ratio(med, idleMed)})`);
        const signals = rate * seconds;
        const kinds = Object.keys(results[0].requests).sort();
        console.log(`${name} requests per 1000 signals: ${kinds.map((k) => `${k} ${((1000 * median(of((r) => r.requests[k] ?? 0))) / signals).toFixed(0)}`).join(', ')}`);
        const took = of((r) => r.floodMs / 1000);
        console.log(`${name} signals sent: ${signals} in ${median(took).toFixed(1)} s (${spread(took)}; load average ${load()})`);
        if (process.env.BENCH_PROFILE) await run(control, url, route, true);
      }
    } finally {
      await demo.close();
    }
  }
} finally {
  await browser.close();
}
