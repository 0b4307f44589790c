/* global window, document, MutationObserver -- page functions run in the browser */
// Measures how often the sidebar redraws a job's progress while the backend floods the live
// connection with progress events (the frame applies them in 250 ms batches).
import { chromium } from 'playwright-core';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';

const events = 400;
const everyMs = 5;

const demo = createDemoBackend({ port: 0 });
const { url } = await demo.listen();
demo.backend.state.jobs = [{ id: 1, kind: 'people', status: 'running', progress: 0, total: events, message: 'Start', error: null }];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${url}/`);
  await page.locator('.act-msg', { hasText: 'Start' }).waitFor();
  while (demo.backend.live.openCount() === 0) await new Promise((r) => setTimeout(r, 20));
  await page.evaluate(() => {
    const w = window;
    w.redraws = 0;
    new MutationObserver(() => (w.redraws += 1)).observe(document.querySelector('.act-msg'), { childList: true, characterData: true, subtree: true });
  });
  const started = Date.now();
  for (let i = 1; i <= events; i++) {
    demo.backend.live.send(JSON.stringify({ job_id: 1, progress: i, total: events, message: `Bild ${i} von ${events}` }));
    await new Promise((r) => setTimeout(r, everyMs));
  }
  await page.locator('.act-msg', { hasText: `Bild ${events} von ${events}` }).waitFor();
  const seconds = (Date.now() - started) / 1000;
  const redraws = await page.evaluate(() => window.redraws);
  console.log(`progress events: ${events} in ${seconds.toFixed(2)} s (${(events / seconds).toFixed(0)}/s)`);
  console.log(`sidebar redraws: ${redraws} (${(redraws / seconds).toFixed(1)}/s; the batch allows about 4/s)`);
} finally {
  await browser.close();
  await demo.close();
}
