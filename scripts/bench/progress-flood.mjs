/* global window, document */
// A flood of job progress: the backend sends BENCH_RATE progress events a second (default
// 10,000) for BENCH_SECONDS seconds (default 10) to the shoot page of a running job, in
// headless Chromium with frame pacing off; measured is the time from the flood's last event
// until the job strip shows its message, and the longest task of the page's main thread during
// the flood. The frame applies progress in 250 ms batches, so the floor is about 250 ms; a run
// that has not shown the last message BENCH_CAP_S seconds (default 120) after the flood counts
// as failed. Each driver of BENCH_DRIVERS (default "bare,playwright") gets one warm-up, then
// BENCH_RUNS runs (default 3): "bare" drives the page over a bare DevTools connection, as a
// user's browser runs it; "playwright" as the other benches do, where the browser also reports
// every frame to Playwright. With the bare driver also the processor time per 1000 events of
// the page's main thread, the worker's thread, the page process's IO thread and the network
// service, from /proc: figures that a loaded machine stretches less than the times (thread
// names there are cut to 15 characters). BENCH_PROFILE=<folder> profiles one more Playwright
// run.
import { launchBare } from './lib/bare-chromium.mjs';
import { figureLine } from './lib/figures.mjs';
import { launch, loadText, newPage, profiled, series, startDemo } from './lib/chromium.mjs';

const rate = Number(process.env.BENCH_RATE ?? 10000);
const seconds = Number(process.env.BENCH_SECONDS ?? 10);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const capMs = 1000 * Number(process.env.BENCH_CAP_S ?? 120);
const drivers = (process.env.BENCH_DRIVERS ?? 'bare,playwright').split(',');
const target = 500;
const total = rate * seconds;

// Sends the events paced by the clock, in ticks of 10 ms; answers when the last was sent.
function flood(live, jobId) {
  return new Promise((resolve) => {
    let sent = 0;
    const start = Date.now();
    const timer = setInterval(() => {
      const due = Math.min(total, Math.floor(((Date.now() - start) / 1000) * rate));
      while (sent < due) {
        sent += 1;
        live.send(JSON.stringify({ job_id: jobId, progress: sent, total, message: `Gesichter erkennen: Bild ${sent} von ${total}` }));
      }
      if (sent >= total) {
        clearInterval(timer);
        resolve({ sent, ms: Date.now() - start });
      }
    }, 10);
  });
}

// In the page: waits until an element of `selector` holds `text` (at most `cap` ms), clicks it
// when asked, and answers the time after the next frame was drawn, or null.
function shownAt([selector, text, click, cap]) {
  return new Promise((resolve) => {
    const t = performance.now();
    const check = () => {
      const found = [...document.querySelectorAll(selector)].find((el) => el.textContent?.includes(text));
      if (found) {
        if (click) found.click();
        window.__bench.afterPaint().then(resolve);
      } else if (performance.now() - t > cap) resolve(null);
      else setTimeout(check, 5);
    };
    check();
  });
}

// Processor time per 1000 events of the threads that carry a flood (bare driver only: there
// the browser is our own child process).
const threadKinds = [
  ['page main thread', (key) => key === 'renderer chromium'],
  ['worker thread', (key) => key === 'renderer DedicatedWorker'],
  // hands the worker each frame that the network service read
  ['page process IO thread', (key) => key === 'renderer Chrome_ChildIOT'],
  ['network service', (key) => key.startsWith('utility ')],
];

function perThousand(before, after) {
  return Object.fromEntries(
    threadKinds.map(([label, match]) => {
      let ms = 0;
      for (const [key, value] of after) if (match(key)) ms += value - (before.get(key) ?? 0);
      return [label, (1000 * ms) / total];
    }),
  );
}

async function once(page, backend, shootName, jobId, { profile, threadTimes } = {}) {
  try {
    await page.goto(`${backend.url}/`);
    // the page's scripts may not have run yet right after the navigation
    while ((await page.evaluate(() => typeof window.__bench).catch(() => 'undefined')) === 'undefined') await new Promise((r) => setTimeout(r, 20));
    if ((await page.evaluate(shownAt, ['.shoot-card', shootName, true, 60_000])) === null) throw new Error('no shoot card');
    if ((await page.evaluate(shownAt, ['.lib-progress .lib-msg', '', false, 60_000])) === null) throw new Error('no job strip');
    const measure = async () => {
      const t0 = await page.evaluate(() => performance.now());
      const cpuBefore = threadTimes?.();
      const sent = await flood(backend.demo.backend.live, jobId);
      // The page's clock at the end of the flood.
      const end = await page.evaluate(() => performance.now());
      const shown = await page.evaluate(shownAt, ['.lib-progress .lib-msg', `Bild ${total} von ${total}`, false, capMs]);
      if (shown === null) throw new Error(`the last message was not shown within ${capMs / 1000} s`);
      const cpu = threadTimes ? perThousand(cpuBefore, threadTimes()) : null;
      const longest = await page.evaluate((from) => window.__bench.longest(from), t0);
      return { afterEnd: shown - end, longest, floodMs: sent.ms, cpu };
    };
    return profile ? await profile(measure) : await measure();
  } finally {
    await page.close().catch(() => undefined);
  }
}

const labels = { bare: 'bare DevTools connection', playwright: 'driven by Playwright, which is sent every frame' };

const backend = await startDemo();
try {
  const { shoot_id: shootId } = await backend.control('/seed/big-shoot', { count: 1000 });
  const shootName = 'Grosser Shoot (1000 Bilder)';
  // A job that stays running, so that only the sent events move it.
  await backend.control('/outcomes', { kind: 'people', stepMs: 3_600_000 });
  const started = await fetch(`${backend.url}/api/shoots/${shootId}/run/people`, { method: 'POST', body: '{}', headers: { 'Content-Type': 'application/json' } });
  const { job_id: jobId } = await started.json();
  for (const driver of drivers) {
    const browser = driver === 'bare' ? await launchBare() : await launch();
    const open = () => (driver === 'bare' ? browser.newPage() : newPage(browser));
    try {
      console.log(`${rate} progress events/s for ${seconds} s to the shoot page, headless Chromium (${labels[driver]}), frame pacing off; ${runs} runs after one warm-up (${loadText()})`);
      const threadTimes = driver === 'bare' ? browser.threadTimes : undefined;
      const { figures, failures } = await series(runs, async () => once(await open(), backend, shootName, jobId, { threadTimes }));
      const name = `progress flood ${rate}/s (${driver})`;
      console.log(
        figureLine(`${name} last message drawn after the flood ended`, figures.map((r) => r.afterEnd), 'ms', {
          target,
          failures,
          note: `the flood took ${figures.map((r) => (r.floodMs / 1000).toFixed(1)).join('/')} s for ${total} events; ${loadText()}`,
        }),
      );
      console.log(figureLine(`${name} longest task`, figures.map((r) => r.longest), 'ms', { failures }));
      if (threadTimes)
        for (const [label] of threadKinds)
          console.log(figureLine(`${name} ${label} processor time per 1000 events`, figures.map((r) => r.cpu[label]), 'ms', { digits: 1, failures }));
      if (process.env.BENCH_PROFILE && driver === 'playwright') {
        const page = await open();
        await once(page, backend, shootName, jobId, { profile: (measure) => profiled(page, `progress-flood-${rate}`, measure) });
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  await backend.close();
}
