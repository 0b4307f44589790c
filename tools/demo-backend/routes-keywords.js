// Keywords, their suggestions and their assignment to pictures.
import { THEMES } from './seed.js';
import { HttpError, notFound, requireShoot } from './router.js';
import { shootKeywordsView } from './views.js';

function addKeyword(state, name, prompt = '') {
  const known = state.keywords.find((k) => k.name.toLowerCase() === name.toLowerCase());
  if (known) return known;
  const keyword = { id: state.next.keyword++, name, prompt };
  state.keywords.push(keyword);
  return keyword;
}

export function keywordRoutes(r) {
  r.get('/api/keywords', ({ state }) => ({
    themes: THEMES,
    keywords: state.keywords.map((k) => ({ id: k.id, name: k.name, prompt: k.prompt })),
  }));
  r.post('/api/keywords', ({ state, body }) => {
    if (typeof body.theme === 'string') {
      const names = THEMES[body.theme];
      if (!names) throw new HttpError(404, `Liste „${body.theme}“ gibt es nicht`);
      return { ok: true, added: names.map((n) => addKeyword(state, n).id) };
    }
    const name = typeof body.name === 'string' ? body.name.trim() : '';
    if (name === '') throw new HttpError(400, 'Name fehlt');
    const keyword = addKeyword(state, name, typeof body.prompt === 'string' ? body.prompt : '');
    return { id: keyword.id, name: keyword.name };
  });
  r.patch('/api/keywords/:id', ({ state, params, body }) => {
    const keyword = state.keywords.find((k) => k.id === params.id);
    if (!keyword) throw notFound('Stichwort');
    if (typeof body.prompt === 'string') keyword.prompt = body.prompt;
    return { ok: true };
  });
  r.del('/api/keywords/:id', ({ state, params }) => {
    if (!state.keywords.some((k) => k.id === params.id)) throw notFound('Stichwort');
    state.keywords = state.keywords.filter((k) => k.id !== params.id);
    state.imageKeywords = state.imageKeywords.filter((ik) => ik.keyword_id !== params.id);
    state.suggestions = state.suggestions.filter((s) => s.keyword_id !== params.id);
    return { ok: true };
  });
  r.get('/api/shoots/:id/keywords', ({ state, params }) => {
    requireShoot(state, params.id);
    return shootKeywordsView(state, params.id);
  });
  r.post('/api/shoots/:id/keywords/:kid/suggest', ({ state, params, jobs }) => {
    requireShoot(state, params.id);
    const keyword = state.keywords.find((k) => k.id === params.kid);
    if (!keyword) throw notFound('Stichwort');
    const images = state.images.filter((img) => img.shoot_id === params.id);
    const manual = state.imageKeywords.some((ik) => ik.keyword_id === keyword.id && ik.state === 'manual');
    if (!keyword.prompt && !manual) throw new HttpError(400, 'Beschreibung oder ein Beispielbild nötig');
    const job = jobs.start({
      kind: 'keyword_suggest',
      total: images.length,
      doneMessage: 'Vorschläge bereit',
      onDone: () => {
        // Pictures that carry the keyword, were rejected for it or wait for review are not suggested.
        const taken = new Set([
          ...state.imageKeywords.filter((ik) => ik.keyword_id === keyword.id).map((ik) => ik.image_id),
          ...state.suggestions.filter((s) => s.keyword_id === keyword.id).map((s) => s.image_id),
        ]);
        images
          .filter((img, i) => i % 3 === 1 && !taken.has(img.id))
          .forEach((img) => state.suggestions.push({ image_id: img.id, keyword_id: keyword.id }));
      },
    });
    return { job_id: job.id };
  });
  r.get('/api/shoots/:id/keywords/:kid/suggestions', ({ state, params }) => {
    const ids = new Set(state.images.filter((img) => img.shoot_id === params.id).map((img) => img.id));
    return state.suggestions
      .filter((s) => s.keyword_id === params.kid && ids.has(s.image_id))
      .map((s) => ({ image_id: s.image_id }));
  });
  r.post('/api/images/keywords', ({ state, body }) => {
    const ids = Array.isArray(body.image_ids) ? body.image_ids : [];
    if (ids.length === 0) throw new HttpError(400, 'Keine Bilder gewählt');
    const states = ['confirmed', 'rejected', 'manual', 'remove'];
    if (!states.includes(body.state)) throw new HttpError(400, `Unbekannter Zustand: ${String(body.state)}`);
    let keyword;
    if (typeof body.keyword_id === 'number') keyword = state.keywords.find((k) => k.id === body.keyword_id);
    else if (typeof body.name === 'string' && body.name.trim() !== '') {
      keyword = body.state === 'remove'
        ? state.keywords.find((k) => k.name.toLowerCase() === body.name.trim().toLowerCase())
        : addKeyword(state, body.name.trim());
    }
    if (!keyword) throw notFound('Stichwort');
    for (const id of ids) {
      state.imageKeywords = state.imageKeywords.filter((ik) => !(ik.image_id === id && ik.keyword_id === keyword.id));
      state.suggestions = state.suggestions.filter((s) => !(s.image_id === id && s.keyword_id === keyword.id));
      if (body.state !== 'remove') state.imageKeywords.push({ image_id: id, keyword_id: keyword.id, state: body.state });
    }
    return { ok: true, keyword_id: keyword.id, count: ids.length };
  });
}
