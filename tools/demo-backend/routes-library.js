// Shoots, pictures, imports, jobs and the save and Lightroom operations.
import { addFaces, addImages } from './seed.js';
import { HttpError, requireShoot, requireText } from './router.js';
import { imagesView, jobView, overviewView, shootView } from './views.js';

function folderCount(folder) {
  let h = 0;
  for (const c of folder) h = (h * 31 + c.charCodeAt(0)) >>> 0;
  return 6 + (h % 19);
}

const folderName = (folder) => folder.split(/[\\/]/).filter((p) => p !== '').pop() ?? folder;

function pullKeyword(state, images, name) {
  let keyword = state.keywords.find((k) => k.name === name);
  if (!keyword) {
    keyword = { id: state.next.keyword++, name, prompt: '' };
    state.keywords.push(keyword);
  }
  for (const img of images) {
    const has = state.imageKeywords.some((ik) => ik.image_id === img.id && ik.keyword_id === keyword.id);
    if (!has) state.imageKeywords.push({ image_id: img.id, keyword_id: keyword.id, state: 'manual' });
  }
}

export function libraryRoutes(r) {
  r.get('/api/health', () => ({ status: 'ok', version: 'demo' }));
  r.get('/api/jobs', ({ state }) => state.jobs.map(jobView));
  r.post('/api/jobs/:id/finish', ({ state, params, jobs }) => {
    const job = state.jobs.find((j) => j.id === params.id);
    if (!job) throw new HttpError(404, 'Aufgabe nicht gefunden');
    if (job.kind !== 'train_profile') throw new HttpError(400, 'Nur ein Stil-Training lässt sich vorzeitig beenden');
    if (!jobs.finish(job.id)) throw new HttpError(409, 'Die Aufgabe läuft nicht mehr');
    return { ok: true };
  });
  r.get('/api/overview', ({ state }) => overviewView(state));
  r.get('/api/import/info', ({ query }) => {
    const folder = requireText(query.get('folder'), 'Ordner');
    return { folder, count: folderCount(folder) };
  });

  r.get('/api/shoots', ({ state }) => state.shoots.map((s) => shootView(state, s)));
  r.post('/api/shoots/import', ({ state, body, jobs }) => {
    const folder = requireText(body.folder, 'Ordner');
    const teams = Array.isArray(body.teams) ? body.teams.filter((t) => typeof t === 'string') : [];
    const shoot = {
      id: state.next.shoot++,
      name: folderName(folder),
      folder,
      settings: JSON.stringify({ teams }),
      created: Math.floor(Date.now() / 1000),
      job_id: null,
      cover: null,
    };
    state.shoots.unshift(shoot);
    const count = folderCount(folder);
    const images = addImages(state, shoot, count);
    shoot.cover = images[0]?.id ?? null;
    const job = jobs.start({
      kind: 'people',
      total: count,
      shootId: shoot.id,
      doneMessage: `${count} Bilder erkannt`,
      onDone: () => images.forEach((img, i) => addFaces(state, img, 1 + (i % 2), [], 1000 * shoot.id + (i % 3))),
    });
    shoot.job_id = job.id;
    return { shoot_id: shoot.id };
  });
  r.get('/api/shoots/:id', ({ state, params }) => shootView(state, requireShoot(state, params.id), true));
  r.patch('/api/shoots/:id', ({ state, params, body }) => {
    const shoot = requireShoot(state, params.id);
    if (Array.isArray(body.teams)) shoot.settings = JSON.stringify({ teams: body.teams });
    if (typeof body.name === 'string' && body.name.trim() !== '') shoot.name = body.name.trim();
    return shootView(state, shoot, true);
  });
  r.del('/api/shoots/:id', ({ state, params }) => {
    const shoot = requireShoot(state, params.id);
    state.shoots = state.shoots.filter((s) => s !== shoot);
    const gone = new Set(state.images.filter((img) => img.shoot_id === shoot.id).map((img) => img.id));
    state.images = state.images.filter((img) => !gone.has(img.id));
    state.faces = state.faces.filter((f) => !gone.has(f.image_id));
    state.imageKeywords = state.imageKeywords.filter((ik) => !gone.has(ik.image_id));
    state.suggestions = state.suggestions.filter((s) => !gone.has(s.image_id));
    return { ok: true, deleted: shoot.id };
  });
  r.get('/api/shoots/:id/images', ({ state, params }) => {
    requireShoot(state, params.id);
    return imagesView(state, state.images.filter((img) => img.shoot_id === params.id));
  });
  const rerun = (kind) => ({ state, params, jobs }) => {
    const shoot = requireShoot(state, params.id);
    const total = state.images.filter((img) => img.shoot_id === shoot.id).length;
    const job = jobs.start({ kind, total, shootId: shoot.id, doneMessage: `${total} Bilder erkannt` });
    shoot.job_id = job.id;
    return { job_id: job.id };
  };
  r.post('/api/shoots/:id/run/people', rerun('people'));
  r.post('/api/shoots/:id/run/pipeline', rerun('pipeline'));

  const shootImages = (state, shoot) => state.images.filter((img) => img.shoot_id === shoot.id);
  // A save or sync job over the shoot's pictures; the save jobs end with " -> " and the path
  // written, as the real backend's messages do.
  const shootJob = (kind, done) => ({ state, params, body, jobs }) => {
    const shoot = requireShoot(state, params.id);
    const total = shootImages(state, shoot).length;
    const { message, onDone } = done({ state, shoot, body, total });
    return { job_id: jobs.start({ kind, total, shootId: shoot.id, doneMessage: message, onDone }).id };
  };
  r.post(
    '/api/shoots/:id/tag-export',
    shootJob('tag_export', ({ body, total }) => ({
      message: `${total} Bilder gespeichert -> ${requireText(body.target, 'Ziel')}`,
    })),
  );
  r.post(
    '/api/shoots/:id/export',
    shootJob('export', ({ body, total }) => {
      const target = requireText(body.target, 'Ziel');
      requireText(body.template, 'Vorlagen-Katalog');
      return { message: `Katalog mit ${total} Bildern erstellt -> ${target}/${folderName(target)}.lrcat` };
    }),
  );
  r.post('/api/shoots/:id/lightroom/:direction', (ctx) => {
    const { direction } = ctx.params;
    if (direction !== 'pull' && direction !== 'push') throw new HttpError(400, 'Richtung muss pull oder push sein');
    requireText(ctx.body.catalog, 'Katalog');
    if (direction === 'push') return shootJob('lightroom_push', ({ total }) => ({ message: `${total} Bilder in den Katalog geschrieben` }))(ctx);
    // The pull brings the catalog's keyword "Aus Lightroom" onto the shoot's pictures.
    return shootJob('lightroom_pull', ({ state, shoot, total }) => ({
      message: `${total} Bilder aus Lightroom übernommen`,
      onDone: () => pullKeyword(state, shootImages(state, shoot), 'Aus Lightroom'),
    }))(ctx);
  });
  r.post('/api/lightroom/open', ({ body }) => ({ ok: true, path: requireText(body.path, 'Pfad') }));
  r.post('/api/reveal', ({ body }) => ({ ok: true, path: requireText(body.path, 'Pfad') }));
}
