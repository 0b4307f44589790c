// Benchmark of the shoot grid in the real shell window (WebKitGTK) under an X server: the shell
// in development mode against the demo backend on 127.0.0.1:8765, seeded with shoots of 10,000
// and 50,000 pictures; a probe injected through the test hook opens a shoot and measures the
// first paint after the pictures' answer and the ArrowRight step (shell-grid-probe.js). Each
// size runs with WebKit's default compositing and with WEBKIT_DISABLE_COMPOSITING_MODE=1, paired
// and interleaved: one warm-up, then BENCH_RUNS runs (default 5), a fresh shell each time;
// medians with min–max. Run by shell-grid.sh inside its own network namespace and X server.
// Usage: node shell-grid.mjs <shell binary>. Output lines: "name: value unit (ratio …)".
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';
import { addBigShoot } from '../../tools/demo-backend/seeds/big-shoot.js';
import { median, ofTarget, spread } from './lib/figures.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const bin = path.resolve(process.argv[2] ?? 'build/bin/fotivela');
const sizes = (process.env.BENCH_PICTURES ?? '10000,50000').split(',').map(Number);
const runs = Number(process.env.BENCH_RUNS ?? 5);
const steps = 21;
const targets = { paint: { 10000: 300, 50000: 300 }, step: 16, click: 1000, scroll: 50 };
const scrolls = { scrolls: 10, scrollPx: 3000 };
const variants = [
  ['compositing default', {}],
  ['compositing off', { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }],
];

const demo = createDemoBackend({ port: 8765 });
await demo.listen();
for (const count of sizes) addBigShoot(demo.backend.state, { count });
const work = mkdtempSync(path.join(os.tmpdir(), 'fotivela-grid-bench-'));
const probe = readFileSync(path.join(here, 'shell-grid-probe.js'), 'utf8');

const lines = (file) => (existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter((l) => l !== '') : []);

async function oneRun(count, env, n) {
  const dir = path.join(work, `run-${n}`);
  rmSync(dir, { recursive: true, force: true });
  const script = path.join(work, `probe-${n}.js`);
  const report = path.join(work, `report-${n}`);
  writeFileSync(script, `const bench = ${JSON.stringify({ shoot: `Grosser Shoot (${count} Bilder)`, steps, ...scrolls })};\n${probe}`);
  const shell = spawn(bin, [], {
    env: {
      ...process.env,
      ...env,
      FOTIVELA_DEV_BACKEND: '1',
      FOTIVELA_TEST_SCRIPT: script,
      FOTIVELA_TEST_REPORT: report,
      APPDATA: dir,
      HOME: dir,
      GSETTINGS_BACKEND: 'memory',
    },
    stdio: ['ignore', 'ignore', 'ignore'],
  });
  const deadline = Date.now() + 120_000;
  let got = [];
  while (Date.now() < deadline && shell.exitCode === null) {
    got = lines(report);
    if (got.some((l) => l.startsWith('done=') || l.startsWith('error='))) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  shell.kill('SIGTERM');
  await new Promise((r) => (shell.exitCode !== null ? r() : shell.once('exit', r)));
  const error = got.find((l) => l.startsWith('error='));
  if (error || !got.some((l) => l.startsWith('done='))) throw new Error(`shell run failed: ${error ?? `no report (exit ${shell.exitCode})`}`);
  const values = (name) => got.filter((l) => l.startsWith(`${name}=`)).map((l) => Number(l.slice(name.length + 1)));
  return {
    paint: values('paint')[0],
    click: values('click')[0],
    work: median(values('work')),
    frame: median(values('frame')),
    scroll: Math.max(...values('scroll')),
  };
}


try {
  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`shoot grid in the shell window (WebKitGTK under Xvfb), ${path.basename(bin)}; ${runs} runs after one warm-up (load average ${load})`);
  let n = 0;
  for (const count of sizes) {
    const figures = Object.fromEntries(variants.map(([name]) => [name, { paint: [], click: [], work: [], frame: [], scroll: [] }]));
    for (let i = 0; i <= runs; i++) {
      for (const [name, env] of variants) {
        const r = await oneRun(count, env, n++);
        if (i === 0) continue;
        for (const key of ['paint', 'click', 'work', 'frame', 'scroll']) figures[name][key].push(r[key]);
      }
    }
    const base = figures[variants[0][0]];
    for (const [name] of variants) {
      const f = figures[name];
      const pair = f === base ? '' : `${(median(f.paint) / median(base.paint)).toFixed(2)}× compositing default; `;
      console.log(
        `shell grid ${count} first paint (${name}): ${median(f.paint).toFixed(0)} ms (${pair}${spread(f.paint)}${ofTarget(median(f.paint), targets.paint[count], 'ms')})`,
      );
    }
    for (const [name] of variants) {
      const f = figures[name];
      const pair = f === base ? '' : `${(median(f.click) / median(base.click)).toFixed(2)}× compositing default; `;
      console.log(
        `shell grid ${count} from the click on the shoot to the first cells (${name}): ${median(f.click).toFixed(0)} ms (${pair}${spread(f.click)}${ofTarget(median(f.click), targets.click, 'ms')}; the pictures' transfer and reading included)`,
      );
    }
    for (const [name] of variants) {
      const f = figures[name];
      const pair = f === base ? '' : `${(median(f.scroll) / median(base.scroll)).toFixed(2)}× compositing default; `;
      console.log(
        `shell grid ${count} slowest of ${scrolls.scrolls} scrolls by ${scrolls.scrollPx} px until drawn (${name}): ${median(f.scroll).toFixed(0)} ms (${pair}${spread(f.scroll)}${ofTarget(median(f.scroll), targets.scroll, 'ms')})`,
      );
    }
    for (const [name] of variants) {
      const f = figures[name];
      const pair = f === base ? '' : `${(median(f.work) / median(base.work)).toFixed(2)}× compositing default; `;
      console.log(
        `shell grid ${count} ArrowRight work (${name}): ${median(f.work).toFixed(1)} ms (${pair}${spread(f.work)}${ofTarget(median(f.work), targets.step, 'ms')})`,
      );
    }
    for (const [name] of variants) {
      const f = figures[name];
      console.log(
        `shell grid ${count} ArrowRight until the next drawn frame (${name}): ${median(f.frame).toFixed(1)} ms (${(median(f.frame) / median(f.work)).toFixed(2)}× the work, the display's pace included; ${spread(f.frame)})`,
      );
    }
  }
} finally {
  await demo.close();
  rmSync(work, { recursive: true, force: true });
}
