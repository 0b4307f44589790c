// A small path router: "/api/shoots/:id" patterns, numeric parameters, errors with `detail`.

export class HttpError extends Error {
  constructor(status, detail) {
    super(detail);
    this.status = status;
    this.detail = detail;
  }
}

export const notFound = (what) => new HttpError(404, `${what} nicht gefunden`);

export function createRouter() {
  const routes = [];
  const add = (method, pattern, handler) => {
    const names = [];
    const source = pattern.replace(/:(\w+)/g, (_, name) => {
      names.push(name);
      return '([^/]+)';
    });
    routes.push({ method, regex: new RegExp(`^${source}$`), names, handler });
  };
  const match = (method, path) => {
    let pathKnown = false;
    for (const route of routes) {
      const m = route.regex.exec(path);
      if (!m) continue;
      pathKnown = true;
      if (route.method !== method) continue;
      const params = {};
      route.names.forEach((name, i) => {
        const raw = decodeURIComponent(m[i + 1]);
        params[name] = /^\d+$/.test(raw) ? Number(raw) : raw;
      });
      return { handler: route.handler, params };
    }
    return { handler: null, pathKnown };
  };
  return {
    get: (p, h) => add('GET', p, h),
    post: (p, h) => add('POST', p, h),
    put: (p, h) => add('PUT', p, h),
    patch: (p, h) => add('PATCH', p, h),
    del: (p, h) => add('DELETE', p, h),
    match,
  };
}

// Resolves a person reference ({person_id} or {name}); a new name makes a new person.
export function resolvePerson(state, ref, team = null) {
  if (ref && typeof ref.person_id === 'number') {
    const person = state.persons.find((p) => p.id === ref.person_id);
    if (!person) throw notFound('Person');
    return person;
  }
  const name = typeof ref?.name === 'string' ? ref.name.trim() : '';
  if (name === '') throw new HttpError(400, 'Name fehlt');
  const known = state.persons.find((p) => p.name.toLowerCase() === name.toLowerCase());
  if (known) return known;
  const person = { id: state.next.person++, name, number: null, team };
  state.persons.push(person);
  return person;
}

export function requireShoot(state, id) {
  const shoot = state.shoots.find((s) => s.id === id);
  if (!shoot) throw notFound('Shoot');
  return shoot;
}

export function requireImage(state, id) {
  const image = state.images.find((img) => img.id === id);
  if (!image) throw notFound('Bild');
  return image;
}

export function requireFace(state, id) {
  const face = state.faces.find((f) => f.id === id);
  if (!face) throw notFound('Gesicht');
  return face;
}

export function requireText(value, what) {
  if (typeof value !== 'string' || value.trim() === '') throw new HttpError(400, `${what} fehlt`);
  return value;
}
