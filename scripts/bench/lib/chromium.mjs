/* global window, document, MutationObserver, requestAnimationFrame */
// Shared by the headless-Chromium benches: the browser with frame pacing off (no frame-rate
// limit, no vsync, so that a step reads as its work and not as the wait for the next display
// frame), the demo backend on a free port with its seeds, the page's probes (long tasks and a
// paint-after helper), an optional CPU profile through the DevTools protocol, and the runs
// (one warm-up, then several) with the load of the machine.
import { writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../../tools/demo-backend/backend.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const dist = path.resolve(here, '../../../web/dist');

// Also the bare driver's (bare-chromium.mjs).
export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-frame-rate-limit',
  '--disable-gpu-vsync',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export const launch = () => chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs });

export const loadText = () => `load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`;

// The demo backend on a free port; `seed(route, body)` calls one of its /__control/seed/… routes.
export async function startDemo() {
  const demo = createDemoBackend({ port: 0, dist });
  const { url } = await demo.listen();
  const control = async (route, body = {}) => {
    const res = await fetch(`${url}/__control${route}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
    if (!res.ok) throw new Error(`control ${route}: ${res.status} ${await res.text()}`);
    return res.json();
  };
  return { demo, url, control, close: () => demo.close() };
}

// Runs in the page before its scripts: `window.__bench` collects long tasks (50 ms and more, as
// the browser reports them) and answers when the next frame has been drawn.
export function installProbes() {
  performance.setResourceTimingBufferSize(100000);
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
  // Resolves with the time the next frame has been drawn after an element matching `selector`
  // came into the page.
  bench.paintedOnce = (selector) =>
    new Promise((resolve) => {
      const obs = new MutationObserver(() => {
        if (document.querySelector(selector) === null) return;
        obs.disconnect();
        bench.afterPaint().then(resolve);
      });
      obs.observe(document.body, { childList: true, subtree: true });
    });
  // The longest task that ended after `from` (0: none of 50 ms or more), and how many.
  bench.longest = (from) => bench.tasks.filter((t) => t.start + t.ms >= from).reduce((m, t) => Math.max(m, t.ms), 0);
  bench.longCount = (from) => bench.tasks.filter((t) => t.start + t.ms >= from).length;
  // Resolves once no long task has ended for `quietMs`, or after `capMs`.
  bench.settled = (quietMs, capMs) =>
    new Promise((resolve) => {
      const t0 = performance.now();
      const check = () => {
        const now = performance.now();
        const lastEnd = bench.tasks.reduce((m, t) => Math.max(m, t.start + t.ms), t0);
        if (now - lastEnd >= quietMs || now - t0 >= capMs) resolve(now);
        else setTimeout(check, 50);
      };
      setTimeout(check, quietMs);
    });
}

export async function newPage(browser) {
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  await page.addInitScript(installProbes);
  return page;
}

// With BENCH_PROFILE=<folder>, records `work` into <folder>/<name>.cpuprofile (a CPU profile of
// the page's script, through the DevTools protocol) and <folder>/<name>.trace.json (the
// browser's timeline: style, layout, paint, image decoding), both readable by Chrome's developer
// tools, and prints the functions with the most time of their own and the timeline's largest
// kinds of work on the page's main thread.
export async function profiled(page, name, work) {
  const folder = process.env.BENCH_PROFILE;
  if (!folder) return work();
  const browser = page.context().browser();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
  await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing'] });
  await cdp.send('Profiler.start');
  try {
    return await work();
  } finally {
    const { profile } = await cdp.send('Profiler.stop');
    const trace = await browser.stopTracing();
    writeFileSync(path.join(folder, `${name}.cpuprofile`), JSON.stringify(profile));
    writeFileSync(path.join(folder, `${name}.trace.json`), trace);
    console.log(`  profile ${name}, script: ${topSelfTimes(profile, 10).join('; ')}`);
    console.log(`  profile ${name}, main thread: ${topTimeline(JSON.parse(trace.toString('utf8')), 12).join('; ')}`);
    await cdp.detach();
  }
}

// The kinds of work on the renderer's main thread that took the most time of their own
// (nested events subtracted), with their counts.
export function topTimeline(trace, count) {
  const events = trace.traceEvents ?? trace;
  const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
  const own = events
    .filter((e) => e.ph === 'X' && main && e.pid === main.pid && e.tid === main.tid && typeof e.dur === 'number')
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const totals = new Map();
  const stack = [];
  for (const e of own) {
    while (stack.length > 0 && stack.at(-1).ts + stack.at(-1).dur <= e.ts) stack.pop();
    const parent = stack.at(-1);
    const entry = totals.get(e.name) ?? totals.set(e.name, { ms: 0, n: 0 }).get(e.name);
    entry.ms += e.dur / 1000;
    entry.n += 1;
    if (parent) totals.get(parent.name).ms -= Math.min(e.dur, parent.ts + parent.dur - e.ts) / 1000;
    stack.push(e);
  }
  return [...totals.entries()]
    .sort((a, b) => b[1].ms - a[1].ms)
    .slice(0, count)
    .map(([k, v]) => `${k} ${v.ms.toFixed(0)} ms ×${v.n}`);
}

// The functions with the most time of their own in a CPU profile, as "name (file:line) ms".
export function topSelfTimes(profile, count) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const deltas = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    const node = byId.get(id);
    const f = node.callFrame;
    const key = `${f.functionName || '(anonymous)'} (${path.basename(f.url || '')}:${f.lineNumber + 1})`;
    self.set(key, (self.get(key) ?? 0) + (deltas[i + 1] ?? 0) / 1000);
  });
  return [...self.entries()]
    .sort((a, b) => b[1] - a[1])
    .slice(0, count)
    .map(([k, ms]) => `${k} ${ms.toFixed(0)} ms`);
}

// One warm-up, then `runs` runs of `once` (which answers one run's figures, or throws when the
// run failed); answers the figures and the failures. After `maxFailures` failed runs the rest
// are left out: a page that dies or hangs at this size would only cost minutes more.
export async function series(runs, once, maxFailures = 2) {
  const figures = [];
  const failures = [];
  for (let i = 0; i <= runs && failures.length < maxFailures; i++) {
    try {
      const r = await once(i);
      if (i > 0) figures.push(r);
    } catch (err) {
      failures.push(err instanceof Error ? err.message : String(err));
    }
  }
  return { figures, failures, tried: figures.length + failures.length };
}
