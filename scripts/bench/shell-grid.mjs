// Benchmark of the shoot grid in the real shell window (WebKitGTK) under an X server: the shell
// in development mode against the demo backend on 127.0.0.1:8765, seeded with shoots of 10,000
// and 50,000 pictures; a probe injected through the test hook opens a shoot and measures the
// first paint after the pictures' answer and the ArrowRight step (shell-grid-probe.js). Each
// size runs with WebKit's default compositing and with WEBKIT_DISABLE_COMPOSITING_MODE=1, paired
// and interleaved: one warm-up, then BENCH_RUNS runs (default 5), a fresh shell each time;
// medians with min–max. Run by shell-grid.sh inside its own network namespace and X server.
// BENCH_PROFILE=<folder>: one more run of each size with compositing off, its web process
// recorded by `perf record` into <folder>/web-grid-<size>.perf (read with perf report -i).
// Usage: node shell-grid.mjs <shell binary>. Output lines: "name: value unit (ratio …)".
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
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

// The web process below the shell's process, once it runs.
function webProcessOf(pid) {
  const children = (p) =>
    readdirSync('/proc')
      .filter((d) => /^\d+$/.test(d))
      .filter((d) => {
        try {
          return readFileSync(`/proc/${d}/stat`, 'utf8').split(') ')[1].split(' ')[1] === String(p);
        } catch {
          return false;
        }
      });
  const queue = [String(pid)];
  while (queue.length > 0) {
    const p = queue.shift();
    for (const c of children(p)) {
      if (readFileSync(`/proc/${c}/comm`, 'utf8').trim() === 'WebKitWebProces') return Number(c);
      queue.push(c);
    }
  }
  return null;
}

async function oneRun(count, env, n, profile = null) {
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
  let perf = null;
  for (let i = 0; profile !== null && perf === null && i < 100; i++) {
    const web = webProcessOf(shell.pid);
    if (web !== null) perf = spawn('perf', ['record', '-g', '-F', '999', '-o', profile, '-p', String(web)], { stdio: 'ignore' });
    else await new Promise((r) => setTimeout(r, 20));
  }
  const deadline = Date.now() + 120_000;
  let got = [];
  while (Date.now() < deadline && shell.exitCode === null) {
    got = lines(report);
    if (got.some((l) => l.startsWith('done=') || l.startsWith('error='))) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  if (perf !== null) {
    perf.kill('SIGINT');
    await new Promise((r) => (perf.exitCode !== null ? r() : perf.once('exit', r)));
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
    if (process.env.BENCH_PROFILE) await oneRun(count, variants[1][1], n++, path.join(process.env.BENCH_PROFILE, `web-grid-${count}.perf`));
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
