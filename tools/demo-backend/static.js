// Serves the built page at the backend's own origin (the plain-browser mode).
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
};

export async function serveStatic(dist, pathname, res) {
  const wanted = pathname === '/' ? '/index.html' : pathname;
  const file = path.resolve(dist, '.' + path.posix.normalize(decodeURIComponent(wanted)));
  if (!file.startsWith(path.resolve(dist) + path.sep)) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Nicht gefunden');
    return;
  }
  try {
    const data = await readFile(file);
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    res.end(data);
  } catch {
    const hint = pathname === '/' ? 'Die Oberfläche ist nicht gebaut: npm run build' : 'Nicht gefunden';
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end(hint);
  }
}
