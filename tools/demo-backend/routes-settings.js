// Settings, licences, diagnostics and the reset.
import { HttpError } from './router.js';

// The diagnostics as the backend reports them; tests replace single fields through the state's
// `diagnostics` record (a field set to null there answers null).
export function diagnosticsOf(state) {
  return {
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
    ...(state.diagnostics ?? {}),
  };
}

export function settingsRoutes(r) {
  r.get('/api/settings', ({ state }) => state.settings);
  r.put('/api/settings', ({ state, body }) => {
    if (body === null || typeof body !== 'object' || Array.isArray(body)) throw new HttpError(400, 'Einstellungen müssen ein Objekt sein');
    for (const name of ['denoise', 'develop', 'culling', 'keywords']) {
      if (body[name] === null || typeof body[name] !== 'object') throw new HttpError(400, `Abschnitt ${name} fehlt`);
    }
    if (body.ignored_shirt_words !== undefined && !Array.isArray(body.ignored_shirt_words)) {
      throw new HttpError(400, 'ignored_shirt_words muss eine Liste sein');
    }
    state.settings = body;
    return state.settings;
  });
  r.get('/api/licenses', ({ state }) => state.licenses);
  r.get('/api/logs', ({ state }) => diagnosticsOf(state));
  r.post('/api/reset', ({ state, body }) => {
    if (body.confirm !== 'personen-behalten') throw new HttpError(400, 'Bestätigung fehlt');
    const shoots = state.shoots.length;
    state.shoots = [];
    state.images = [];
    // Faces given to a person stay, so that recognition keeps working; unnamed ones go.
    state.faces = state.faces.filter((f) => f.person_id !== null && f.person_id !== undefined);
    state.imageKeywords = [];
    state.suggestions = [];
    const styles = state.styles ?? 0;
    state.styles = 0;
    return { shoots, styles, persons: state.persons.length };
  });
}
