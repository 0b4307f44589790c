// Face groups, faces, persons on pictures, shirt conflicts, persons, rosters and learning.
import { HttpError, notFound, requireFace, requireImage, requireShoot, resolvePerson } from './router.js';
import { clustersView, imageFacesView, personImagesView } from './views.js';

function clusterFaces(state, shootId, clusterId) {
  requireShoot(state, shootId);
  const faces = state.faces.filter((f) => f.shoot_id === shootId && f.cluster_id === clusterId && !f.ignored);
  if (faces.length === 0) throw notFound('Gruppe');
  return faces;
}

function parseRoster(text) {
  return text
    .split(/\r?\n/)
    .map((line) => line.split(/[;,\t]/).map((cell) => cell.trim()))
    .filter((cells) => cells.some((c) => c !== ''))
    .filter((cells) => !/^(name|nummer|nr)$/i.test(cells[0]))
    .map((cells) => {
      const number = cells.find((c) => /^\d+$/.test(c)) ?? null;
      const name = cells.find((c) => c !== '' && !/^\d+$/.test(c)) ?? '';
      return { name, number };
    })
    .filter((e) => e.name !== '');
}

// A face named on its own leaves a group whose other faces are someone else's, so the group
// keeps one person.
function leaveOtherGroup(state, face) {
  if (face.cluster_id === null) return;
  const others = state.faces.filter((f) => f !== face && f.shoot_id === face.shoot_id && f.cluster_id === face.cluster_id);
  if (others.some((f) => f.person_id !== null && f.person_id !== face.person_id)) face.cluster_id = null;
}

// A new person made by a naming takes the team sent with the reference, when there is one.
const teamOf = (body) => (typeof body.team === 'string' && body.team.trim() !== '' ? body.team.trim() : null);

export function peopleRoutes(r) {
  r.get('/api/shoots/:id/clusters', ({ state, params }) => {
    requireShoot(state, params.id);
    return clustersView(state, params.id);
  });
  r.post('/api/shoots/:id/clusters/:cid/assign', ({ state, params, body }) => {
    const faces = clusterFaces(state, params.id, params.cid);
    const person = resolvePerson(state, body, teamOf(body));
    faces.forEach((f) => (f.person_id = person.id));
    return { ok: true, person_id: person.id, faces: faces.length };
  });
  r.post('/api/shoots/:id/clusters/:cid/ignore', ({ state, params }) => {
    const faces = clusterFaces(state, params.id, params.cid);
    faces.forEach((f) => (f.ignored = true));
    return { ok: true, faces: faces.length };
  });
  r.post('/api/faces/:id/assign', ({ state, params, body }) => {
    const face = requireFace(state, params.id);
    face.person_id = resolvePerson(state, body, teamOf(body)).id;
    leaveOtherGroup(state, face);
    return { ok: true, person_id: face.person_id };
  });
  r.post('/api/faces/:id/uncluster', ({ state, params }) => {
    const face = requireFace(state, params.id);
    face.cluster_id = null;
    return { ok: true };
  });

  r.get('/api/images/:id/faces', ({ state, params }) => imageFacesView(state, requireImage(state, params.id)));
  r.post('/api/images/:id/persons', ({ state, params, body }) => {
    const image = requireImage(state, params.id);
    const person = resolvePerson(state, body);
    if (!image.others.some((o) => o.person_id === person.id)) image.others.push({ person_id: person.id, via: '#manuell' });
    return { ok: true, person_id: person.id };
  });
  r.del('/api/images/:id/persons/:pid', ({ state, params }) => {
    const image = requireImage(state, params.id);
    image.others = image.others.filter((o) => o.person_id !== params.pid);
    state.faces.filter((f) => f.image_id === image.id && f.person_id === params.pid).forEach((f) => (f.person_id = null));
    return { ok: true };
  });
  r.post('/api/images/:id/people-check', ({ state, params, body }) => {
    const image = requireImage(state, params.id);
    const conflict = image.people_check.find((c) => c.face_id === body.face_id);
    if (!conflict) throw notFound('Konflikt');
    if (body.person_id !== conflict.face_person_id && body.person_id !== conflict.shirt_person_id) {
      throw new HttpError(400, 'Person gehört nicht zu diesem Konflikt');
    }
    conflict.chosen = body.person_id === conflict.face_person_id ? 'face' : 'shirt';
    const face = requireFace(state, conflict.face_id);
    face.person_id = body.person_id;
    leaveOtherGroup(state, face);
    return { ok: true };
  });

  r.get('/api/persons', ({ state }) => state.persons);
  r.patch('/api/persons/:id', ({ state, params, body }) => {
    const person = state.persons.find((p) => p.id === params.id);
    if (!person) throw notFound('Person');
    const name = typeof body.name === 'string' ? body.name.trim() : person.name;
    if (name === '') throw new HttpError(400, 'Name fehlt');
    const other = state.persons.find((p) => p !== person && p.name.toLowerCase() === name.toLowerCase());
    if (other) {
      state.faces.filter((f) => f.person_id === person.id).forEach((f) => (f.person_id = other.id));
      state.images.forEach((img) => img.others.forEach((o) => o.person_id === person.id && (o.person_id = other.id)));
      state.persons = state.persons.filter((p) => p !== person);
      return { id: other.id, name: other.name, merged: true };
    }
    person.name = name;
    if (typeof body.number === 'string') person.number = /^\d+$/.test(body.number.trim()) ? body.number.trim() : null;
    if (typeof body.team === 'string') person.team = body.team.trim() === '' ? null : body.team.trim();
    return { id: person.id, name: person.name, merged: false };
  });
  r.del('/api/persons/:id', ({ state, params }) => {
    if (!state.persons.some((p) => p.id === params.id)) throw notFound('Person');
    state.persons = state.persons.filter((p) => p.id !== params.id);
    state.faces.filter((f) => f.person_id === params.id).forEach((f) => (f.person_id = null));
    state.images.forEach((img) => (img.others = img.others.filter((o) => o.person_id !== params.id)));
    return { ok: true };
  });
  r.get('/api/persons/:id/images', ({ state, params }) => {
    if (!state.persons.some((p) => p.id === params.id)) throw notFound('Person');
    return personImagesView(state, params.id);
  });
  r.post('/api/people/learn', ({ state, body, jobs }) => {
    if (![body.catalog, body.folder, body.files].some((v) => v !== undefined)) {
      throw new HttpError(400, 'Quelle fehlt: Katalog, Ordner oder Dateien');
    }
    const total = Array.isArray(body.files) ? body.files.length : 12;
    const team = typeof body.team === 'string' ? body.team : null;
    const job = jobs.start({
      kind: 'learn_people',
      total,
      doneMessage: `${total} Bilder gelernt`,
      onDone: () => resolvePerson(state, { name: `Neu gelernt ${state.next.person}` }, team),
    });
    return { job_id: job.id };
  });
  r.post('/api/roster', ({ state, body }) => {
    let text;
    if (typeof body.csv === 'string') text = body.csv;
    else if (typeof body.path === 'string' && body.path !== '') text = 'Demo Spielerin;21\nDemo Spieler;22\n';
    else throw new HttpError(400, 'Kader fehlt: csv oder path');
    const entries = parseRoster(text);
    if (entries.length === 0) throw new HttpError(400, 'Keine Einträge im Kader gefunden');
    const team = typeof body.team === 'string' && body.team.trim() !== '' ? body.team.trim() : null;
    if (body.save === true) {
      for (const e of entries) {
        const person = resolvePerson(state, { name: e.name }, team);
        person.number = e.number;
        person.team = team;
      }
    }
    return { entries };
  });
}
