// The records as the backend answers them, derived from the demo's state.

export const personName = (state, id) => state.persons.find((p) => p.id === id)?.name ?? null;

export function jobView(job) {
  const { id, kind, status, progress, total, message, error } = job;
  return { id, kind, status, progress, total, message, error };
}

export function shootView(state, shoot, withSettings = false) {
  const job = state.jobs.find((j) => j.id === shoot.job_id);
  const n = shoot.n ?? state.images.filter((img) => img.shoot_id === shoot.id).length;
  const view = {
    id: shoot.id,
    name: shoot.name,
    n,
    cover: shoot.cover ?? null,
    folder: shoot.folder,
    job: job ? jobView(job) : null,
  };
  if (withSettings) view.settings = shoot.settings ?? '';
  return view;
}

export function imagePeople(state, image) {
  const names = [];
  const add = (id) => {
    const name = personName(state, id);
    if (name !== null && !names.includes(name)) names.push(name);
  };
  state.faces.filter((f) => f.image_id === image.id && f.person_id !== null).forEach((f) => add(f.person_id));
  image.others.forEach((o) => add(o.person_id));
  return names;
}

export function imageKeywordNames(state, imageId) {
  return state.imageKeywords
    .filter((ik) => ik.image_id === imageId && (ik.state === 'confirmed' || ik.state === 'manual'))
    .map((ik) => state.keywords.find((k) => k.id === ik.keyword_id)?.name)
    .filter((name) => name !== undefined);
}

// The picture list of a shoot in one pass over faces and keywords (a shoot can hold 10,000).
export function imagesView(state, images) {
  const ids = new Set(images.map((img) => img.id));
  const faces = new Map();
  for (const f of state.faces) if (ids.has(f.image_id)) (faces.get(f.image_id) ?? faces.set(f.image_id, []).get(f.image_id)).push(f);
  const names = new Map(state.persons.map((p) => [p.id, p.name]));
  const keywordNames = new Map(state.keywords.map((k) => [k.id, k.name]));
  const keywords = new Map();
  for (const ik of state.imageKeywords) {
    if (!ids.has(ik.image_id) || (ik.state !== 'confirmed' && ik.state !== 'manual')) continue;
    const name = keywordNames.get(ik.keyword_id);
    if (name !== undefined) (keywords.get(ik.image_id) ?? keywords.set(ik.image_id, []).get(ik.image_id)).push(name);
  }
  return images.map((image) => {
    const own = faces.get(image.id) ?? [];
    const people = [];
    for (const id of [...own.filter((f) => f.person_id !== null).map((f) => f.person_id), ...image.others.map((o) => o.person_id)]) {
      const name = names.get(id);
      if (name !== undefined && !people.includes(name)) people.push(name);
    }
    return {
      id: image.id,
      filename: image.filename,
      people,
      faces: own.length,
      keywords: keywords.get(image.id) ?? [],
      people_check: image.people_check,
    };
  });
}

export function imageView(state, image) {
  return {
    id: image.id,
    filename: image.filename,
    people: imagePeople(state, image),
    faces: state.faces.filter((f) => f.image_id === image.id).length,
    keywords: imageKeywordNames(state, image.id),
    people_check: image.people_check,
  };
}

export function imageFacesView(state, image) {
  return {
    faces: state.faces
      .filter((f) => f.image_id === image.id)
      .map((f) => ({ id: f.id, name: personName(state, f.person_id), person_id: f.person_id })),
    others: image.others.map((o) => ({ person_id: o.person_id, name: personName(state, o.person_id), via: o.via })),
  };
}

// Face groups of a shoot: one per cluster, the named ones with their person, and the bucket
// "unknown" of single faces that belong to no cluster.
export function clustersView(state, shootId) {
  const faces = state.faces.filter((f) => f.shoot_id === shootId && !f.ignored);
  const groups = new Map();
  const singles = [];
  for (const face of faces) {
    if (face.cluster_id === null) {
      if (face.person_id === null) singles.push(face);
      continue;
    }
    if (!groups.has(face.cluster_id)) groups.set(face.cluster_id, []);
    groups.get(face.cluster_id).push(face);
  }
  const list = [...groups.entries()].map(([clusterId, members]) => {
    const person = members.every((f) => f.person_id !== null && f.person_id === members[0].person_id)
      ? members[0].person_id
      : null;
    return {
      key: `c${clusterId}`,
      cluster_id: clusterId,
      person_id: person,
      count: members.length,
      faces: members.map((f) => ({ id: f.id })),
    };
  });
  list.sort((a, b) => b.count - a.count);
  if (singles.length > 0) {
    list.push({ key: 'unknown', cluster_id: null, person_id: null, count: singles.length, faces: singles.map((f) => ({ id: f.id })) });
  }
  return list;
}

// One pass over the marks and suggestions: a catalog can hold 10,000 keywords.
export function shootKeywordsView(state, shootId) {
  const ids = new Set(state.images.filter((img) => img.shoot_id === shootId).map((img) => img.id));
  const counts = new Map();
  const countsOf = (id) => counts.get(id) ?? counts.set(id, { assigned: 0, suggested: 0, n: 0 }).get(id);
  for (const ik of state.imageKeywords) {
    if (!ids.has(ik.image_id)) continue;
    const c = countsOf(ik.keyword_id);
    if (ik.state === 'confirmed' || ik.state === 'manual') c.assigned += 1;
    if (ik.state === 'manual') c.n += 1;
  }
  for (const s of state.suggestions) if (ids.has(s.image_id)) countsOf(s.keyword_id).suggested += 1;
  return state.keywords.map((k) => ({ id: k.id, name: k.name, prompt: k.prompt ?? '', assigned: 0, suggested: 0, n: 0, ...counts.get(k.id) }));
}

export function personImagesView(state, personId) {
  const images = [];
  for (const image of state.images) {
    const shoot = state.shoots.find((s) => s.id === image.shoot_id);
    const face = state.faces.find((f) => f.image_id === image.id && f.person_id === personId);
    const other = image.others.find((o) => o.person_id === personId);
    if (!face && !other) continue;
    images.push({
      image_id: image.id,
      face_id: face ? face.id : null,
      filename: image.filename,
      shoot: shoot?.name ?? '',
      via: face ? 'face' : other.via,
      ...(face ? { bbox: face.bbox } : {}),
      capture_time: shoot ? shoot.created + image.id * 7 : null,
    });
  }
  return { images };
}

export function overviewView(state) {
  const teams = [...new Set(state.persons.map((p) => p.team).filter((t) => typeof t === 'string' && t !== ''))];
  return { teams, persons: state.persons.length, catalogs: state.catalogs };
}
