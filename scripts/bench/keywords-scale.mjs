/* global window, document, MutationObserver */
// The keyword panel with a large catalog (default 10,000 keywords) in headless Chromium against
// the demo backend: from the click on "Stichwörter" to the first rows painted, from the list's
// answer to them, the longest task until the panel is quiet, and the elements it holds.
// One warm-up, then BENCH_RUNS runs (default 3); BENCH_PROFILE=<folder> profiles one more.
import { figureLine } from './lib/figures.mjs';
import { launch, loadText, newPage, profiled, series, startDemo } from './lib/chromium.mjs';

const count = Number(process.env.BENCH_KEYWORDS ?? 10000);
const runs = Number(process.env.BENCH_RUNS ?? 3);
const capMs = 1000 * Number(process.env.BENCH_CAP_S ?? 30);
const targets = { open: 300, longest: 100 };
const shootName = 'Hallenturnier Baden';

async function openPanel(browser, url, profileName) {
  const page = await newPage(browser);
  try {
    await page.goto(`${url}/`);
    await page.locator('.shoot-card', { hasText: shootName }).click();
    await page.locator('.lib .cellx').first().waitFor();
    await page.evaluate(() => window.__bench.settled(500, 30000));
    const open = () =>
      page.evaluate(async (cap) => {
        const bench = window.__bench;
        const painted = new Promise((resolve) => {
          const obs = new MutationObserver(() => {
            if (document.querySelector('.kw-row') === null) return;
            obs.disconnect();
            bench.afterPaint().then(resolve);
          });
          obs.observe(document.body, { childList: true, subtree: true });
        });
        const button = [...document.querySelectorAll('.lib-actions button')].find((b) => b.textContent.includes('Stichwörter'));
        const t0 = performance.now();
        button.click();
        const at = await painted;
        const quiet = await bench.settled(1000, cap);
        const answer = performance
          .getEntriesByType('resource')
          .filter((e) => /\/api\/shoots\/\d+\/keywords$/.test(e.name))
          .at(-1);
        return {
          afterClick: at - t0,
          afterAnswer: at - answer.responseEnd,
          server: answer.responseStart - answer.requestStart,
          quiet: quiet - t0,
          longest: bench.longest(t0),
          longCount: bench.longCount(t0),
          elements: document.querySelector('.kw-panel').querySelectorAll('*').length,
          rows: document.querySelectorAll('.kw-row').length,
          bytes: answer.encodedBodySize,
        };
      }, capMs);
    return profileName ? await profiled(page, profileName, open) : await open();
  } finally {
    await page.close().catch(() => undefined);
  }
}

const backend = await startDemo();
const browser = await launch();
try {
  await backend.control('/seed/keywords', { count });
  console.log(`keyword panel with ${count} keywords, headless Chromium, frame pacing off; ${runs} runs after one warm-up (${loadText()})`);
  const { figures, failures } = await series(runs, () => openPanel(browser, backend.url));
  const of = (pick) => figures.map(pick);
  console.log(figureLine(`keywords ${count} panel open, click to first rows`, of((r) => r.afterClick), 'ms', { target: targets.open, failures }));
  console.log(
    figureLine(`keywords ${count} panel first rows after the list's answer`, of((r) => r.afterAnswer), 'ms', {
      failures,
      note: `the demo answered in ${of((r) => r.server.toFixed(0)).join('/')} ms, ${((of((r) => r.bytes)[0] ?? 0) / 1024).toFixed(0)} KiB`,
    }),
  );
  console.log(
    figureLine(`keywords ${count} panel longest task until quiet`, of((r) => r.longest), 'ms', {
      target: targets.longest,
      failures,
      note: `long tasks ${of((r) => r.longCount).join('/')}; quiet after ${of((r) => (r.quiet / 1000).toFixed(1)).join('/')} s`,
    }),
  );
  console.log(figureLine(`keywords ${count} panel elements`, of((r) => r.elements), 'elements', { failures, note: `${of((r) => r.rows)[0] ?? '–'} rows` }));
  if (process.env.BENCH_PROFILE) await openPanel(browser, backend.url, `keywords-${count}`);
} finally {
  await browser.close();
  await backend.close();
}
