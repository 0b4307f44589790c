// The demo backend: a fake of the backend service over real HTTP and WebSocket on 127.0.0.1,
// with CORS, generated pictures, jobs that advance over time, the built page at its own
// origin, and a test-control interface.
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { WebSocketServer } from 'ws';
import { handleControl } from './control.js';
import { createFlood } from './flood.js';
import { createHolds } from './holds.js';
import { faceSvg, pictureSvg } from './images.js';
import { createJobRunner } from './jobs.js';
import { createRouter, HttpError } from './router.js';
import { libraryRoutes } from './routes-library.js';
import { keywordRoutes } from './routes-keywords.js';
import { peopleRoutes } from './routes-people.js';
import { settingsRoutes } from './routes-settings.js';
import { seedState } from './seed.js';
import { serveStatic } from './static.js';
import { personName } from './views.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const defaultDist = path.resolve(here, '../../web/dist');

const CORS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE, OPTIONS',
  'Access-Control-Allow-Headers': 'Content-Type',
  'Access-Control-Max-Age': '600',
};

const router = createRouter();
libraryRoutes(router);
peopleRoutes(router);
keywordRoutes(router);
settingsRoutes(router);

function send(res, status, body, type = 'application/json; charset=utf-8') {
  res.writeHead(status, { ...CORS, 'Content-Type': type });
  res.end(typeof body === 'string' ? body : JSON.stringify(body));
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function imageAnswer(state, pathname) {
  const m = /^\/api\/(images|faces|persons)\/(\d+)\/(thumb|preview|crop|face)$/.exec(pathname);
  if (!m) return null;
  const [, family, rawId, what] = m;
  const id = Number(rawId);
  if (family === 'images' && (what === 'thumb' || what === 'preview')) {
    const image = state.images.find((img) => img.id === id);
    if (!image) return null;
    return what === 'thumb' ? pictureSvg(id, image.filename, 360, 240) : pictureSvg(id, image.filename, 1500, 1000);
  }
  if (family === 'faces' && what === 'crop') return state.faces.some((f) => f.id === id) ? faceSvg(id) : null;
  if (family === 'persons' && what === 'face') {
    const name = personName(state, id);
    if (name === null) return null;
    return faceSvg(id, name.split(/\s+/).map((w) => w[0]).join('').slice(0, 2));
  }
  return null;
}

// A held upgrade of the socket (`GET /api/ws`) is never answered: its connection stays open
// without a word until the page gives up on it, and is ended when the hold is released.
function createLive(server, holds) {
  const wss = new WebSocketServer({ noServer: true });
  let opened = 0;
  server.on('upgrade', (req, socket, head) => {
    if (new URL(req.url, 'http://x').pathname !== '/api/ws') return socket.destroy();
    const held = holds().wait('GET', '/api/ws');
    if (held !== null) {
      socket.on('error', () => {});
      return void held.then(() => socket.destroy());
    }
    wss.handleUpgrade(req, socket, head, (ws) => {
      opened += 1;
      wss.emit('connection', ws, req);
    });
  });
  return {
    send: (text) => wss.clients.forEach((ws) => ws.readyState === ws.OPEN && ws.send(text)),
    closeAll: () => wss.clients.forEach((ws) => ws.close(1001, 'Backend schliesst')),
    openCount: () => wss.clients.size,
    openedCount: () => opened,
    resetCount: () => (opened = wss.clients.size),
    close: () => {
      wss.clients.forEach((ws) => ws.terminate());
      wss.close();
    },
  };
}

// `mounts` maps further path prefixes to folders (test pages served at the backend's origin).
export function createDemoBackend({ port = 8765, host = '127.0.0.1', dist = defaultDist, stepMs = 300, quiet = true, mounts = {} } = {}) {
  const server = http.createServer();
  const live = createLive(server, () => backend.holds);
  const backend = {
    state: seedState(),
    failRules: [],
    requests: [],
    live,
    jobs: null,
    holds: createHolds(),
    flood: createFlood(live),
    reset(state) {
      backend.flood.stop();
      backend.jobs.stopAll();
      backend.holds.release();
      backend.state = state;
      backend.failRules.length = 0;
      backend.requests.length = 0;
      live.resetCount();
    },
  };
  backend.jobs = createJobRunner({
    getState: () => backend.state,
    emit: (event) => live.send(JSON.stringify(event)),
    signal: () => live.send(JSON.stringify({ message: 'status' })),
    stepMs,
  });

  async function handle(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    const { pathname } = url;
    const raw = await readBody(req);
    if (req.method === 'OPTIONS') {
      res.writeHead(204, CORS).end();
      return;
    }
    if (pathname.startsWith('/__control/')) {
      let body;
      try {
        body = raw === '' ? null : JSON.parse(raw);
      } catch {
        return send(res, 400, { detail: 'Ungültiger JSON-Inhalt' });
      }
      const answer = handleControl(backend, req.method, pathname.slice('/__control'.length), body);
      return answer && typeof answer.status === 'number' && 'body' in answer
        ? send(res, answer.status, answer.body)
        : send(res, 200, answer);
    }
    if (!pathname.startsWith('/api/')) {
      const prefix = Object.keys(mounts).find((p) => pathname.startsWith(p));
      return prefix ? serveStatic(mounts[prefix], pathname.slice(prefix.length - 1), res) : serveStatic(dist, pathname, res);
    }

    const fullPath = pathname + url.search;
    backend.requests.push({
      method: req.method,
      path: fullPath,
      contentType: req.headers['content-type'] ?? null,
      origin: req.headers.origin ?? null,
      body: raw === '' ? null : raw,
    });
    await backend.holds.wait(req.method, pathname);
    const rule = backend.failRules.find(
      (r) => r.times > 0 && (r.method ?? req.method) === req.method && (r.path === fullPath || r.path === pathname),
    );
    if (rule) {
      rule.times -= 1;
      const body = typeof rule.body === 'string' ? rule.body : rule.detail !== undefined ? { detail: rule.detail } : '';
      return send(res, rule.status ?? 500, body, rule.contentType ?? 'application/json; charset=utf-8');
    }
    if (req.method === 'GET') {
      const svg = imageAnswer(backend.state, pathname);
      if (svg !== null) return send(res, 200, svg, 'image/svg+xml');
    }
    const { handler, params, pathKnown } = router.match(req.method, pathname);
    if (!handler) return send(res, pathKnown ? 405 : 404, { detail: pathKnown ? 'Methode nicht erlaubt' : 'Nicht gefunden' });
    let body = {};
    if (raw !== '') {
      try {
        body = JSON.parse(raw);
      } catch {
        return send(res, 400, { detail: 'Ungültiger JSON-Inhalt' });
      }
    }
    if (body === null || typeof body !== 'object') body = {};
    try {
      const result = handler({ state: backend.state, params, query: url.searchParams, body, jobs: backend.jobs });
      send(res, 200, result ?? { ok: true });
      if (req.method !== 'GET') live.send(JSON.stringify({ message: 'status' }));
    } catch (err) {
      if (err instanceof HttpError) return send(res, err.status, { detail: err.detail });
      if (!quiet) console.error(err);
      send(res, 500, { detail: `Interner Fehler: ${err.message}` });
    }
  }

  server.on('request', (req, res) => {
    handle(req, res).catch((err) => {
      if (!res.headersSent) send(res, 500, { detail: String(err) });
    });
  });

  return {
    backend,
    listen() {
      return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
          const actual = server.address().port;
          resolve({ port: actual, url: `http://${host}:${actual}` });
        });
      });
    },
    close() {
      backend.flood.stop();
      backend.jobs.stopAll();
      backend.holds.release();
      live.close();
      server.closeAllConnections?.();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
