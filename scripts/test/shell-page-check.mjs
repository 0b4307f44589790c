// The page inside the real shell window (development mode) under Xvfb: it must leave the start
// screen once the demo backend answers, then load the job list and the shoots and open the
// live connection (a change signal on it then reloads the job list), and show the home page (a
// chunk of its own, fetched when first shown, whose overview request proves that the shell
// serves it), all from the shell's own origin. Leaves a screenshot of the window in
// build/screenshots/shell-frame.png. Exit code 0 when it holds.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createDemoBackend } from '../../tools/demo-backend/backend.js';

const bin = path.resolve(process.argv[2] ?? 'build/bin/fotivela');
const shots = path.resolve('build/screenshots');
mkdirSync(shots, { recursive: true });

const demo = createDemoBackend({ port: 8765 });
try {
  await demo.listen();
} catch (err) {
  console.error(`shell check: port 8765 is taken (${err.message})`);
  process.exit(1);
}
const { backend } = demo;
const home = mkdtempSync(path.join(tmpdir(), 'fotivela-shell-'));

// A virtual screen of our own; -displayfd tells which display number it took.
const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'] });
const display = await new Promise((resolve, reject) => {
  xvfb.stdout.once('data', (d) => resolve(`:${d.toString().trim()}`));
  xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
});
const shell = spawn(bin, [], {
  env: { ...process.env, DISPLAY: display, FOTIVELA_DEV_BACKEND: '1', APPDATA: home, HOME: home, GSETTINGS_BACKEND: 'memory' },
  stdio: ['ignore', 'inherit', 'inherit'],
});

const seen = () => {
  const from = backend.requests.filter((r) => r.origin === 'fotivela://localhost');
  return {
    health: from.some((r) => r.path === '/api/health'),
    jobs: from.some((r) => r.path === '/api/jobs'),
    shoots: from.some((r) => r.path === '/api/shoots'),
    home: from.some((r) => r.path === '/api/overview'),
    socket: backend.live.openCount() > 0,
  };
};

// The start takes steps (the shell and its web view, then each of the five above); the bound
// counts from the last step seen, so a slow machine may take as long as it needs while each
// step comes within it.
const stallMs = 60_000;
let ok = false;
let last = '';
let since = Date.now();
while (shell.exitCode === null) {
  const s = seen();
  if (s.health && s.jobs && s.shoots && s.home && s.socket) {
    ok = true;
    break;
  }
  const now = JSON.stringify(s);
  if (now !== last) {
    last = now;
    since = Date.now();
  } else if (Date.now() - since > stallMs) break;
  await new Promise((r) => setTimeout(r, 100));
}
console.log(`shell check: ${JSON.stringify(seen())}`);

// The live connection delivers: a change signal makes the page load the job list again.
if (ok) {
  const jobLoads = () => backend.requests.filter((r) => r.origin === 'fotivela://localhost' && r.path === '/api/jobs').length;
  const before = jobLoads();
  backend.live.send(JSON.stringify({ message: 'status' }));
  ok = false;
  const until = Date.now() + 30_000;
  while (!ok && Date.now() < until && shell.exitCode === null) {
    await new Promise((r) => setTimeout(r, 100));
    ok = jobLoads() > before;
  }
  console.log(`shell check: a change signal reloads the job list: ${ok}`);
}

if (ok) {
  // Give the sidebar a moment to draw the answers, then photograph the virtual screen.
  await new Promise((r) => setTimeout(r, 1500));
  spawnSync('import', ['-window', 'root', path.join(shots, 'shell-frame.png')], { env: { ...process.env, DISPLAY: display } });
}
shell.kill('SIGTERM');
xvfb.kill('SIGTERM');
await demo.close();
if (!ok) console.error(`shell check: the page did not reach the frame (shell exit ${shell.exitCode})`);
process.exit(ok ? 0 : 1);
