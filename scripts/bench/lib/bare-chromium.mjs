// Headless Chromium driven over a bare DevTools connection, with nothing enabled but the page's
// navigation events: the page as a user's browser runs it. Playwright enables the Network domain on every page and worker,
// so the browser reports every WebSocket frame, with its text, to the driver; at thousands of
// frames a second that costs the page's process more than the frames themselves. The benches
// that flood the socket measure with this driver (and with Playwright to compare).
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import WebSocket from 'ws';
import { chromiumArgs, installProbes } from './chromium.mjs';

const args = [
  ...chromiumArgs,
  '--headless=new',
  // As Playwright starts it, so that the two drivers differ only in what is reported:
  '--disable-background-timer-throttling',
  '--disable-backgrounding-occluded-windows',
  '--disable-renderer-backgrounding',
  '--disable-ipc-flooding-protection',
  '--disable-hang-monitor',
  '--disable-field-trial-config',
  '--disable-dev-shm-usage',
  '--disable-extensions',
  '--disable-features=PaintHolding',
  '--window-size=1480,940',
  '--remote-debugging-port=0',
];

// One DevTools connection (the browser's or a page's): `send` answers the command's result.
function connect(url) {
  const ws = new WebSocket(url, { maxPayload: 512 * 1024 * 1024 });
  let next = 1;
  const waiting = new Map();
  ws.on('message', (data) => {
    const message = JSON.parse(data.toString());
    const entry = waiting.get(message.id);
    if (!entry) return;
    waiting.delete(message.id);
    if (message.error) entry.reject(new Error(`${entry.method}: ${message.error.message}`));
    else entry.resolve(message.result);
  });
  const opened = new Promise((resolve, reject) => {
    ws.once('open', resolve);
    ws.once('error', reject);
  });
  return opened.then(() => ({
    send: (method, params = {}) =>
      new Promise((resolve, reject) => {
        const id = next++;
        waiting.set(id, { method, resolve, reject });
        ws.send(JSON.stringify({ id, method, params }));
      }),
    close: () => ws.close(),
  }));
}

const msPerTick = 10; // USER_HZ is 100

const readOr = (file, otherwise) => {
  try {
    return readFileSync(file, 'utf8');
  } catch {
    return otherwise;
  }
};

// The processor time so far of every thread of Chromium's processes, summed by the process's
// kind and the thread's name ("renderer chromium" is a renderer's main thread, "renderer
// DedicatedWorker" a worker's, "utility chromium" the network service's), in ms.
function threadTimes(rootPid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = readOr(`/proc/${entry}/stat`, '');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
  }
  const mine = [...parents.keys()].filter((pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === rootPid) return true;
    return false;
  });
  const times = new Map();
  for (const pid of mine) {
    const kind = /--type=([a-z-]+)/.exec(readOr(`/proc/${pid}/cmdline`, '').replaceAll('\0', ' '))?.[1] ?? 'browser';
    if (kind === 'zygote') continue;
    let tasks;
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue; // ended meanwhile
    }
    for (const tid of tasks) {
      const stat = readOr(`/proc/${pid}/task/${tid}/stat`, '');
      if (stat === '') continue;
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')).replace(/[\d:]+$/, '').trim();
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const key = `${kind} ${name}`;
      times.set(key, (times.get(key) ?? 0) + (Number(fields[11]) + Number(fields[12])) * msPerTick);
    }
  }
  return times;
}

export async function launchBare() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'bench-chromium-'));
  const child = spawn('/usr/bin/chromium', [...args, `--user-data-dir=${profile}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const browserUrl = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d.toString();
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) resolve(found[1]);
    });
    child.once('exit', (code) => reject(new Error(`chromium ended (${code}): ${text.slice(-300)}`)));
  });
  const browser = await connect(browserUrl);
  const port = new URL(browserUrl).port;
  return {
    threadTimes: () => threadTimes(child.pid),
    // A new page: `evaluate(fn, arg)` runs fn(arg) in it and answers the (awaited) value.
    async newPage() {
      const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
      const session = await connect(`ws://127.0.0.1:${port}/devtools/page/${targetId}`);
      // The Page domain only tells of navigations; the probes must be in place before the page's scripts.
      await session.send('Page.enable');
      await session.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${installProbes.toString()})()` });
      const evaluate = async (fn, arg) => {
        const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
          expression: `(${fn.toString()})(${JSON.stringify(arg ?? null)})`,
          awaitPromise: true,
          returnByValue: true,
        });
        if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
        return result.value;
      };
      return {
        goto: (url) => session.send('Page.navigate', { url }),
        evaluate,
        close: async () => {
          session.close();
          await browser.send('Target.closeTarget', { targetId }).catch(() => undefined);
        },
      };
    },
    async close() {
      await browser.send('Browser.close').catch(() => undefined);
      browser.close();
      await new Promise((resolve) => (child.exitCode === null ? child.once('exit', resolve) : resolve()));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
