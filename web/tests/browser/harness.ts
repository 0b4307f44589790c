// Shared pieces of the browser tests: Debian's Chromium, the demo backend on a free port with
// its control interface, the built page or the probe page, and a stand-in for the shell's
// injected bridge object (docs/ipc.md) for the desktop-mode paths.
import path from 'node:path';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import WebSocket from 'ws';
import { createDemoBackend } from '../../../tools/demo-backend/backend.js';
import { stepBoundMs } from './bounds';
import { probeDir } from './global-setup';

export { stepBoundMs };

export const shellBackend = 'http://127.0.0.1:8765';
const shellSocket = 'ws://127.0.0.1:8765';

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
  });
}

export interface ReceivedRequest {
  method: string;
  path: string;
  contentType: string | null;
  origin: string | null;
  body: string | null;
}

export interface FailRule {
  method?: string;
  path: string;
  status?: number;
  detail?: unknown;
  body?: string;
  contentType?: string;
  times?: number;
}

export async function startBackend(stepMs = 200) {
  const demo = createDemoBackend({ port: 0, stepMs, mounts: { '/__probe/': probeDir } });
  const { url } = await demo.listen();
  const call = async (method: string, route: string, body?: unknown) => {
    const res = await fetch(`${url}/__control${route}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`control ${method} ${route}: ${res.status} ${await res.text()}`);
    return res.json() as Promise<unknown>;
  };
  return {
    url,
    close: () => demo.close(),
    reset: (empty = false) => call('POST', '/reset', { empty }),
    setData: (data: Record<string, unknown>) => call('PUT', '/data', data),
    fail: (rule: FailRule) => call('POST', '/fail', rule),
    clearFailures: () => call('DELETE', '/fail'),
    outcomes: (list: Record<string, unknown>[]) => call('POST', '/outcomes', list),
    finishJob: (id: number, status = 'done', error: string | null = null) => call('POST', '/finish-job', { id, status, error }),
    push: (...events: unknown[]) => call('POST', '/push', { events }),
    flood: (rate: number, seconds: number, pauseAt?: number) => call('POST', '/flood', { rate, seconds, pauseAt }),
    floodResume: () => call('POST', '/flood-resume'),
    floodStatus: () => call('GET', '/flood') as Promise<{ running: boolean; paused: boolean; sent: number; total: number }>,
    hold: (path: string, method = 'GET', times?: number) => call('POST', '/hold', { method, path, times }),
    release: () => call('POST', '/release', {}),
    held: () => call('GET', '/held') as Promise<{ waiting: number }>,
    closeSockets: () => call('POST', '/close-sockets'),
    sockets: () => call('GET', '/sockets') as Promise<{ open: number; opened: number }>,
    requests: () => call('GET', '/requests') as Promise<ReceivedRequest[]>,
    clearRequests: () => call('DELETE', '/requests'),
  };
}

export type Backend = Awaited<ReturnType<typeof startBackend>>;

export interface StandInOptions {
  setupStatus?: unknown;
  setupFails?: boolean;
  appData?: string | null;
  dialog?: unknown;
  // What plugin:webview|read_dropped_file reads: path → content as base64. As in the shell, only
  // paths of the drops delivered to the page can be read.
  files?: Record<string, string>;
}

// Runs in the page before its scripts, as the shell's injected script does.
function installStandIn(opts: StandInOptions) {
  type Listener = { event: string; handler: number };
  const callbacks = new Map<number, (payload: unknown) => void>();
  const listeners = new Map<number, Listener>();
  const calls: { cmd: string; args: unknown }[] = [];
  const dropped = new Set<string>();
  let next = 1;
  const control = {
    calls,
    dialogResult: opts.dialog ?? null,
    listening: () => [...listeners.values()].map((l) => l.event),
    emit(event: string, payload: unknown) {
      if (event === 'fotivela://drag-drop') for (const p of (payload as { paths: string[] }).paths) dropped.add(p);
      for (const [id, l] of listeners) if (l.event === event) ipc.dispatch({ callback: l.handler, payload: { event, id, payload } });
    },
  };
  const ipc = {
    invoke(cmd: string, args: Record<string, unknown> = {}): Promise<unknown> {
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) });
      switch (cmd) {
        case 'setup_status':
          if (opts.setupFails) return Promise.reject(new Error('setup_status kaputt'));
          return Promise.resolve(opts.setupStatus ?? { stage: '', message: '', progress: 0.0, done: false, error: false });
        case 'plugin:event|listen': {
          const id = next++;
          listeners.set(id, { event: String(args.event), handler: Number(args.handler) });
          return Promise.resolve(id);
        }
        case 'plugin:event|unlisten':
          listeners.delete(Number(args.eventId));
          return Promise.resolve(null);
        case 'plugin:dialog|open':
          return Promise.resolve(control.dialogResult);
        case 'plugin:webview|read_dropped_file': {
          const path = String(args.path);
          if (!dropped.has(path)) return Promise.reject(new Error(`„${path}“ wurde nicht auf das Fenster gezogen`));
          const content = opts.files?.[path];
          return content === undefined
            ? Promise.reject(new Error(`„${path}“ kann nicht gelesen werden: No such file or directory`))
            : Promise.resolve(content);
        }
        case 'plugin:path|resolve_directory':
          return opts.appData === null || opts.appData === undefined
            ? Promise.reject(new Error(`${cmd} not allowed. Command not found`))
            : Promise.resolve(opts.appData);
        default:
          return Promise.reject(new Error(`command ${cmd} not found`));
      }
    },
    registerCallback(fn: (payload: unknown) => void) {
      const id = next++;
      callbacks.set(id, fn);
      return id;
    },
    unregisterCallback(id: number) {
      callbacks.delete(id);
    },
    dispatch(message: { callback: number; payload: unknown }) {
      callbacks.get(message.callback)?.(message.payload);
    },
  };
  Object.defineProperty(window, '__FOTIVELA_IPC__', { value: Object.freeze(ipc), enumerable: false });
  Object.defineProperty(window, '__standIn', { value: control, enumerable: false });
}

// Inside the shell the page calls the backend at 127.0.0.1:8765; in tests that address is
// forwarded to the demo backend's own port, the live socket included.
async function forwardShellBackend(page: Page, backendUrl: string) {
  await page.route(/^http:\/\/127\.0\.0\.1:8765\//, async (route) => {
    const url = route.request().url().replace(shellBackend, backendUrl);
    const response = await route.fetch({ url });
    await route.fulfill({ response });
  });
  const upstreams = new Set<WebSocket>();
  page.on('close', () => upstreams.forEach((u) => u.close()));
  await page.routeWebSocket(/^ws:\/\/127\.0\.0\.1:8765\//, (ws) => {
    const upstream = new WebSocket(ws.url().replace('ws://127.0.0.1:8765', backendUrl.replace('http', 'ws')));
    upstreams.add(upstream);
    upstream.on('close', () => upstreams.delete(upstream));
    upstream.on('message', (data) => ws.send(data.toString()));
    upstream.on('close', () => ws.close().catch(() => undefined));
    upstream.on('error', () => ws.close().catch(() => undefined));
    ws.onClose(() => upstream.close());
  });
}

// What the sockets of the page's workers do in a test: `rewrite` swaps the start of their address
// (the shell's backend for the demo backend's own port, or an address that is refused);
// `silent` gives them sockets that never open. Playwright's socket routes do not reach a
// worker, so this runs in the page before its scripts: every worker is started from a module
// that first replaces the worker's WebSocket class and then imports the page's worker script.
// Every socket made and every message received is told to the page (`workerSocketLog`).
export interface WorkerSockets {
  rewrite?: [from: string, to: string];
  silent?: boolean;
}

function installWorkerSockets(rule: WorkerSockets) {
  const log = { opened: [] as number[], messages: 0 };
  Object.defineProperty(window, '__workerSockets', { value: log, enumerable: false });
  // A channel of this page's own: the other pages of the context have theirs.
  const name = `__workerSockets-${Math.random().toString(36).slice(2)}`;
  const channel = new BroadcastChannel(name);
  channel.onmessage = (event: MessageEvent<{ opened?: number }>) => {
    if (event.data.opened === undefined) log.messages += 1;
    else log.opened.push(event.data.opened);
  };
  function prelude(rule: WorkerSockets, name: string) {
    const channel = new BroadcastChannel(name);
    const Native = self.WebSocket;
    class Silent extends EventTarget {
      onmessage = null;
      onclose = null;
      readyState = 0;
      close() {}
      send() {}
    }
    const Base = rule.silent ? (Silent as unknown as typeof self.WebSocket) : Native;
    self.WebSocket = class extends Base {
      constructor(url: string | URL, protocols?: string | string[]) {
        const address = String(url);
        const [from, to] = rule.rewrite ?? ['', ''];
        super(from !== '' && address.startsWith(from) ? to + address.slice(from.length) : address, protocols);
        channel.postMessage({ opened: performance.timeOrigin + performance.now() });
        this.addEventListener('message', () => channel.postMessage({}));
      }
    };
  }
  const module = (text: string) => URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
  const NativeWorker = window.Worker;
  window.Worker = class extends NativeWorker {
    constructor(url: string | URL, options?: WorkerOptions) {
      const script = new URL(String(url), location.href).href;
      const patch = module(`(${prelude.toString()})(${JSON.stringify(rule)}, ${JSON.stringify(name)});`);
      super(module(`import ${JSON.stringify(patch)};\nimport ${JSON.stringify(script)};`), { ...options, type: 'module' });
    }
  };
}

// The sockets of the page's workers so far: when each was made (ms since the epoch, sub-ms) and
// how many messages they received. Needs `workerSockets` when the page was opened.
export const workerSocketLog = (page: Page) =>
  page.evaluate(() => (window as unknown as { __workerSockets: { opened: number[]; messages: number } }).__workerSockets);

interface StandInWindow {
  __standIn: {
    calls: { cmd: string; args: Record<string, unknown> }[];
    listening: () => string[];
    emit: (event: string, payload: unknown) => void;
    dialogResult: unknown;
  };
}

export interface OpenOptions {
  desktop?: StandInOptions;
  probe?: boolean;
  viewport?: { width: number; height: number };
  // A context of its own, for tests that install the page clock (it is context-wide).
  ownContext?: boolean;
  // In desktop mode the workers' sockets to the shell's backend go to the demo backend.
  workerSockets?: WorkerSockets;
  beforeLoad?: (page: Page) => Promise<void>;
}

// One context per browser and window size (a new context is slow on a busy machine); every
// test still gets its own page, with its own script state, routes and injected objects.
const contexts = new WeakMap<Browser, Map<string, Promise<BrowserContext>>>();

function sharedContext(browser: Browser, viewport: { width: number; height: number }) {
  if (!contexts.has(browser)) contexts.set(browser, new Map());
  const byViewport = contexts.get(browser)!;
  const key = `${viewport.width}x${viewport.height}`;
  if (!byViewport.has(key)) byViewport.set(key, newContext(browser, viewport));
  return byViewport.get(key)!;
}

// Every wait of Playwright's (waitFor, waitForResponse, an action's own wait) gets the step bound.
async function newContext(browser: Browser, viewport: { width: number; height: number }) {
  const context = await browser.newContext({ viewport });
  context.setDefaultTimeout(stepBoundMs);
  return context;
}

const openClosers = new Set<() => Promise<void>>();

// Closes every page still open (a failed test leaves its page, and with it its live socket).
export async function closeOpenPages() {
  for (const close of [...openClosers]) await close();
}

export async function openPage(browser: Browser, backend: Backend, options: OpenOptions = {}) {
  const viewport = options.viewport ?? { width: 1480, height: 940 };
  const context = options.ownContext ? await newContext(browser, viewport) : await sharedContext(browser, viewport);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (err) => errors.push(err.message));
  if (options.desktop) {
    await page.addInitScript(installStandIn, options.desktop);
    await forwardShellBackend(page, backend.url);
  }
  const workerSockets =
    options.workerSockets ?? (options.desktop ? { rewrite: [shellSocket, backend.url.replace(/^http/, 'ws')] } : undefined);
  if (workerSockets) await page.addInitScript(installWorkerSockets, workerSockets);
  await options.beforeLoad?.(page);
  await page.goto(options.probe ? `${backend.url}/__probe/index.html` : `${backend.url}/`);
  if (options.probe) await page.waitForFunction(() => 'probe' in window);
  const standIn = {
    calls: () => page.evaluate(() => (window as unknown as StandInWindow).__standIn.calls),
    listening: () => page.evaluate(() => (window as unknown as StandInWindow).__standIn.listening()),
    emit: (event: string, payload: unknown) =>
      page.evaluate(([e, p]) => (window as unknown as StandInWindow).__standIn.emit(e as string, p), [event, payload] as const),
    setDialogResult: (value: unknown) => page.evaluate((v) => ((window as unknown as StandInWindow).__standIn.dialogResult = v), value),
  };
  const close = async () => {
    openClosers.delete(close);
    await (options.ownContext ? context.close() : page.close());
  };
  openClosers.add(close);
  return { page, errors, standIn, close };
}

// Reads fn until ok holds for its value. The bound counts from the last change of the value, so
// work that moves in steps (cards drawn chunk by chunk, a count of requests or probes) may take
// as long as it needs while each step comes within stallMs; a value that stands still that long
// fails.
export const until = async <T>(fn: () => Promise<T>, ok: (v: T) => boolean, stallMs = stepBoundMs): Promise<T> => {
  let last = '';
  let since = Date.now();
  for (;;) {
    const value = await fn();
    if (ok(value)) return value;
    const seen = JSON.stringify(value) ?? String(value);
    if (seen !== last) {
      last = seen;
      since = Date.now();
    } else if (Date.now() - since > stallMs) {
      throw new Error(`condition not met; the value stood still at ${seen} for ${stallMs} ms`);
    }
    await new Promise((r) => setTimeout(r, 25));
  }
};

// Requests that the backend received for a path, optionally with a query.
export const requestsTo = async (backend: Backend, pathPrefix: string) =>
  (await backend.requests()).filter((r) => r.path === pathPrefix || r.path.startsWith(`${pathPrefix}?`));

export const screenshotDir = path.resolve(probeDir, '../screenshots');

// Stops an installed page clock aheadMs after the page's time of now. The page's clock runs on
// between reading its time and the pause, and a loaded machine can let it pass the mark: then
// the pause is refused as a move into the past, and it is tried again from the new time.
export async function pauseClockAhead(page: Page, aheadMs: number) {
  for (let attempt = 1; ; attempt++) {
    try {
      await page.clock.pauseAt((await page.evaluate(() => Date.now())) + aheadMs);
      return;
    } catch (error) {
      if (attempt >= 20 || !String(error).includes('past')) throw error;
    }
  }
}
