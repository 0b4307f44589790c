// Settings, licences, diagnostics and the reset.
import { HttpError } from './router.js';

export function settingsRoutes(r) {
  r.get('/api/settings', ({ state }) => state.settings);
  r.put('/api/settings', ({ state, body }) => {
    if (body === null || typeof body !== 'object' || Array.isArray(body)) throw new HttpError(400, 'Einstellungen müssen ein Objekt sein');
    state.settings = body;
    return state.settings;
  });
  r.get('/api/licenses', ({ state }) => state.licenses);
  r.get('/api/logs', ({ state }) => ({
    version: '1.4.0-demo',
    platform: `${process.platform} ${process.arch} (Demo-Backend, Node ${process.versions.node})`,
    raw: { sample: 'IMG_4401.CR3', libraw_ok: true, camera: 'Canon EOS R6m2', error: null, rawpy: '0.24.0', libraw: '0.21.3' },
    failed_jobs: state.jobs
      .filter((j) => j.status === 'failed')
      .map((j) => ({ id: j.id, kind: j.kind, updated_at: j.updated_at, error: j.error })),
    log: state.log,
    setup: '[bereit] Entwicklungsmodus\n',
    backend: 'Demo-Backend auf 127.0.0.1 gestartet\n',
    dir: '/home/demo/.local/share/Fotivela/logs',
  }));
  r.post('/api/reset', ({ state, body }) => {
    if (body.confirm !== 'personen-behalten') throw new HttpError(400, 'Bestätigung fehlt');
    const shoots = state.shoots.length;
    state.shoots = [];
    state.images = [];
    state.faces = [];
    state.imageKeywords = [];
    state.suggestions = [];
    return { shoots, styles: 2, persons: state.persons.length };
  });
}
