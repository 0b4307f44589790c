/* global window, document */
// A flood of job progress: the backend sends BENCH_RATE progress events a second (default
// 10,000) for BENCH_SECONDS seconds (default 10) to the shoot page of a running job, in
// headless Chromium with frame pacing off; measured is the time from the flood's last event
// until the job strip shows its message, and the longest task during the flood. The frame
// applies progress in 250 ms batches, so the floor is about 250 ms; a run that has not shown the
// last message BENCH_CAP_S seconds (default 120) after the flood counts as failed. One warm-up, then
// BENCH_RUNS runs (default 3); BENCH_PROFILE=<folder> profiles one more.
import { figureLine } from './lib/figures.mjs';
import { launch, loadText, newPage, profiled, series, startDemo } from './lib/chromium.mjs';

const rate = Number(process.env.BENCH_RATE ?? 10000);
const seconds = Number(process.env.BENCH_SECONDS ?? 10);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const capMs = 1000 * Number(process.env.BENCH_CAP_S ?? 120);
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

async function once(browser, backend, shootName, jobId, profileName) {
  const page = await newPage(browser);
  try {
    await page.goto(`${backend.url}/`);
    await page.locator('.shoot-card', { hasText: shootName }).click();
    await page.locator('.lib-progress .lib-msg').waitFor();
    const last = `Bild ${total} von ${total}`;
    const measure = async () => {
      const t0 = await page.evaluate(() => performance.now());
      const sent = await flood(backend.demo.backend.live, jobId);
      // The page's clock at the end of the flood: its offset to ours is taken just before.
      const end = await page.evaluate(() => performance.now());
      const shown = await page.evaluate(
        ([text, cap]) =>
          new Promise((resolve) => {
            const t = performance.now();
            const check = () => {
              const strip = document.querySelector('.lib-progress .lib-msg');
              if (strip?.textContent?.includes(text)) window.__bench.afterPaint().then(resolve);
              else if (performance.now() - t > cap) resolve(null);
              else setTimeout(check, 5);
            };
            check();
          }),
        [last, capMs],
      );
      if (shown === null) throw new Error(`the last message was not shown within ${capMs / 1000} s`);
      const longest = await page.evaluate((from) => window.__bench.longest(from), t0);
      return { afterEnd: shown - end, longest, floodMs: sent.ms, sent: sent.sent };
    };
    return profileName ? await profiled(page, profileName, measure) : await measure();
  } finally {
    await page.close().catch(() => undefined);
  }
}

const backend = await startDemo();
const browser = await launch();
try {
  const { shoot_id: shootId } = await backend.control('/seed/big-shoot', { count: 1000 });
  const shootName = 'Grosser Shoot (1000 Bilder)';
  // A job that stays running, so that only the sent events move it.
  await backend.control('/outcomes', { kind: 'people', stepMs: 3_600_000 });
  const started = await fetch(`${backend.url}/api/shoots/${shootId}/run/people`, { method: 'POST', body: '{}', headers: { 'Content-Type': 'application/json' } });
  const { job_id: jobId } = await started.json();
  console.log(`${rate} progress events/s for ${seconds} s to the shoot page, headless Chromium, frame pacing off; ${runs} runs after one warm-up (${loadText()})`);
  const { figures, failures } = await series(runs, () => once(browser, backend, shootName, jobId));
  console.log(
    figureLine(`progress flood ${rate}/s last message drawn after the flood ended`, figures.map((r) => r.afterEnd), 'ms', {
      target,
      failures,
      note: `the flood took ${figures.map((r) => (r.floodMs / 1000).toFixed(1)).join('/')} s for ${total} events`,
    }),
  );
  console.log(figureLine(`progress flood ${rate}/s longest task`, figures.map((r) => r.longest), 'ms', { failures }));
  if (process.env.BENCH_PROFILE) await once(browser, backend, shootName, jobId, `progress-flood-${rate}`);
} finally {
  await browser.close();
  await backend.close();
}
