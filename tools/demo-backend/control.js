// The test-control interface under /__control/: reset, set data, failing calls, held calls,
// scripted job outcomes, pushed live events and floods of them, dropped sockets and the log of
// received requests.
import { emptyState, seedState } from './seed.js';
import { addBigShoot } from './seeds/big-shoot.js';
import { addManyGroups } from './seeds/many-groups.js';
import { addManyKeywords } from './seeds/many-keywords.js';
import { addManyPersons } from './seeds/many-persons.js';

function bumpIds(state) {
  const max = (list) => list.reduce((m, x) => (typeof x.id === 'number' && x.id > m ? x.id : m), 0);
  state.next.shoot = Math.max(state.next.shoot, max(state.shoots) + 1);
  state.next.image = Math.max(state.next.image, max(state.images) + 1);
  state.next.face = Math.max(state.next.face, max(state.faces) + 1);
  state.next.person = Math.max(state.next.person, max(state.persons) + 1);
  state.next.keyword = Math.max(state.next.keyword, max(state.keywords) + 1);
  state.next.job = Math.max(state.next.job, max(state.jobs) + 1);
}

const normaliseImage = (img) => ({ others: [], people_check: [], ...img });

export function handleControl(backend, method, route, body) {
  const { live } = backend;
  switch (`${method} ${route}`) {
    case 'POST /reset':
      backend.reset(body?.empty === true ? emptyState() : seedState());
      return { ok: true };
    case 'PUT /data': {
      const state = backend.state;
      for (const [key, value] of Object.entries(body ?? {})) {
        if (!(key in state) || key === 'next') return { status: 400, body: { detail: `unbekannter Teil: ${key}` } };
        state[key] = key === 'images' ? value.map(normaliseImage) : value;
      }
      bumpIds(state);
      return { ok: true };
    }
    case 'POST /seed/big-shoot': {
      const shoot = addBigShoot(backend.state, { count: Number(body?.count ?? 10000) });
      return { ok: true, shoot_id: shoot.id };
    }
    case 'POST /seed/many-groups': {
      const shoot = addManyGroups(backend.state, { groups: Number(body?.groups ?? 5000) });
      return { ok: true, shoot_id: shoot.id };
    }
    case 'POST /seed/persons':
      return { ok: true, persons: addManyPersons(backend.state, { count: Number(body?.count ?? 2000), teams: Number(body?.teams ?? 80) }) };
    case 'POST /seed/keywords':
      return { ok: true, keywords: addManyKeywords(backend.state, { count: Number(body?.count ?? 10000) }) };
    case 'GET /state':
      return backend.state;
    case 'POST /fail':
      backend.failRules.push({ times: Infinity, ...body });
      return { ok: true };
    case 'DELETE /fail':
      backend.failRules.length = 0;
      return { ok: true };
    case 'POST /outcomes':
      backend.jobs.script(Array.isArray(body) ? body : [body]);
      return { ok: true };
    case 'POST /finish-job':
      return { ok: backend.jobs.finish(body.id, body.status ?? 'done', body.error ?? null) };
    case 'POST /push':
      for (const event of body.events ?? []) live.send(typeof event === 'string' ? event : JSON.stringify(event));
      return { ok: true, sockets: live.openCount() };
    case 'POST /flood':
      backend.flood.start(body ?? {});
      return { ok: true, sockets: live.openCount() };
    case 'POST /flood-resume':
      backend.flood.resume();
      return { ok: true };
    case 'GET /flood':
      return backend.flood.status();
    case 'POST /close-sockets':
      live.closeAll();
      return { ok: true };
    case 'GET /sockets':
      return { open: live.openCount(), opened: live.openedCount() };
    case 'POST /hold':
      backend.holds.hold(body ?? {});
      return { ok: true };
    case 'POST /release':
      backend.holds.release(body?.path);
      return { ok: true };
    case 'GET /held':
      return { waiting: backend.holds.waitingCount() };
    case 'GET /requests':
      return backend.requests;
    case 'DELETE /requests':
      backend.requests.length = 0;
      return { ok: true };
    default:
      return { status: 404, body: { detail: `unbekannte Steuerung: ${method} ${route}` } };
  }
}
